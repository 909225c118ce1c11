-- The demo's floating HUD numbers: the HUD's skill button (DemoScriptHud.lua) floats a damage
-- number below itself through the numbers panel (the template ui/prefab/panel_hudnumber, which the
-- scripts put under the UI root bound to HudNumberPanel), whose numbers are sprites of the digit
-- atlas Kestrane/digits. The log shows the number's sprites when it is shown and, on the numbers
-- panel's ticks, once how far it has risen.

local DemoHudNumbers = {}

local demoScriptHud = require "DemoScriptHud"

-- Where the numbers start, in UI units: below the skill button, clear of the other panels as they
-- rise.
local NUMBERS_X, NUMBERS_Y = 410, -100
-- How far a number rises before the log reports it (it rises 40 units over 3 s).
local RISEN = 10

local floated = 0
local watching = nil
-- The numbers panel's object that shows the numbers (set at the start).
local numbers = nil

-- Shows "damage" and a number; logs the sprites it is made of.
function DemoHudNumbers.Float()
    local go = numbers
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
local hudClick = ScriptHudPanel.onClick
ScriptHudPanel.onClick = function(self, name, ...)
    hudClick(self, name, ...)
    if name == "script_button" then DemoHudNumbers.Float() end
end

HudNumberPanel = {
    tick = function(self, name)
        if watching == nil then return end
        local y = watching:get_transform():get_localPosition().y
        if y >= RISEN then
            print(string.format("hud number: risen to %d units, alpha %.2f", y, watching:get_alpha()))
            watching = nil
        end
    end,
}

-- The numbers panel under the UI root, bound to HudNumberPanel, its numbers placed below the button.
function DemoHudNumbers.Start()
    local panel = demoScriptHud.Attach("ui/prefab/panel_hudnumber", HudNumberPanel, "HudNumberPanel")
    local found = panel and panel:get_transform():Find("Numbers")
    numbers = found and found:get_gameObject()
    if numbers ~= nil then numbers:get_transform():set_localPosition({ x = NUMBERS_X, y = NUMBERS_Y, z = 0 }) end
end

return DemoHudNumbers
