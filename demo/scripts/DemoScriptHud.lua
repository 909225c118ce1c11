-- The demo's script-built HUD panel: at the start the scripts make a panel under the UI root with a
-- button, put a panel message handler on it, bind it to the message table ScriptHudPanel with
-- SetMsgTable and wire the button with Touch. Every call the handler makes into the table is printed
-- with its arguments (the tick only once), so the log shows what the input did.

local DemoScriptHud = {}

local function show(v)
    if type(v) == "table" then return "table" end
    return tostring(v)
end

local function logger(event)
    return function(self, ...)
        local parts = {}
        for i = 1, select("#", ...) do parts[#parts + 1] = show((select(i, ...))) end
        print("ScriptHudPanel " .. event .. " " .. table.concat(parts, " ") .. " (" .. self.name .. ")")
    end
end

local ticked = false
ScriptHudPanel = {
    onClick = logger("onClick"),
    onPress = logger("onPress"),
    tick = function(self, name)
        if ticked then return end
        ticked = true
        print("ScriptHudPanel tick " .. name .. " (" .. self.name .. ")")
    end,
}

-- The button's place and size in UI units from the root's centre (top left of the screen).
local BUTTON_X, BUTTON_Y, BUTTON_W, BUTTON_H = -440, 220, 160, 60

function DemoScriptHud.Start()
    local root = GUIRoot.GetUIRootObj()
    if root == nil then
        print("script hud: no UI root")
        return
    end
    local panelGo = GameObject.GameObject("script_hud")
    panelGo:get_transform():SetParent(root:get_transform(), false)
    local panel = panelGo:AddComponent("UIPanel")
    panel:set_depth(10)
    local button = FeskTools.AddSprite(panelGo, nil, "", 1)
    local buttonGo = button:get_gameObject()
    buttonGo:set_name("script_button")
    button:set_width(BUTTON_W)
    button:set_height(BUTTON_H)
    buttonGo:get_transform():set_localPosition({ x = BUTTON_X, y = BUTTON_Y, z = 0 })
    FeskTools.AddWidgetCollider(buttonGo)
    FeskTools.SetLayer(panelGo, root:get_layer())
    local handler = panelGo:AddComponent("GUIMsgHandler")
    local ok, err = pcall(handler.SetMsgTable, handler, ScriptHudPanel, nil)
    print("script hud: SetMsgTable without an instance table refused: " .. tostring(not ok and
        tostring(err):match("^[^\n]*")))
    handler:SetMsgTable(ScriptHudPanel, { name = "script hud" })
    handler:Touch(panelGo)
    print(string.format("script hud: panel %s with button %s (%d x %d at %d, %d) bound to ScriptHudPanel",
        panelGo:get_name(), buttonGo:get_name(), button:get_width(), button:get_height(), BUTTON_X, BUTTON_Y))
end

return DemoScriptHud
