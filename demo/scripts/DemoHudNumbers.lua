-- The demo's floating HUD numbers: the HUD's skill button (ui/prefab/panel_hud) floats a damage
-- number over itself through the numbers panel (ui/prefab/panel_hudnumber), whose numbers are
-- sprites of the digit atlas Kestrane/digits. The log shows the number's sprites when it is shown
-- and, on the numbers panel's ticks, once how far it has risen.

local DemoHudNumbers = {}

local floated = 0
local watching = nil

local function numbersObject()
    local root = GUIRoot.GetUIRootObj()
    local found = root and root:get_transform():Find("panel_hudnumber(Clone)/Numbers")
    return found and found:get_gameObject()
end

-- Shows "damage" and a number; logs the sprites it is made of.
function DemoHudNumbers.Float()
    local go = numbersObject()
    if go == nil then
        print("hud number: no numbers panel")
        return
    end
    floated = floated + 1
    local damage = 1200 + 37 * floated
    local before = go:get_transform():get_childCount()
    go:SendMessage("Add", "damage" .. damage, 0)
    local t = go:get_transform()
    local parts = {}
    for i = before, t:get_childCount() - 1 do
        local sprite = t:GetChild(i):GetComponent("UISprite")
        parts[#parts + 1] = string.format("%s %dx%d", sprite:get_spriteName(), sprite:get_width(), sprite:get_height())
    end
    print("hud number: damage " .. damage .. " floats as " .. table.concat(parts, ", "))
    watching = t:GetChild(before):GetComponent("UISprite")
end

-- The skill button of the HUD floats a number, after the HUD's own logging.
local hudClick = HudPanel.onClick
HudPanel.onClick = function(self, name, ...)
    hudClick(self, name, ...)
    if name == "Btn_Skill" then DemoHudNumbers.Float() end
end

HudNumberPanel = {
    tick = function(self, name)
        if watching == nil then return end
        local y = watching:get_transform():get_localPosition().y
        if y > 0 then
            print(string.format("hud number: risen to %d units, alpha %.2f", y, watching:get_alpha()))
            watching = nil
        end
    end,
}

return DemoHudNumbers
