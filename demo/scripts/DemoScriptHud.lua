-- The demo's script-built HUD panel: at the start the scripts make a panel under the UI root with a
-- button, put a panel message handler on it, bind it to the message table ScriptHudPanel with
-- SetMsgTable and wire the button with Touch. Every call the handler makes into the table is printed
-- with its arguments (the tick only once), so the log shows what the input did. Below the button a
-- recycling scroll list of 20 rows in a clipped view is filled by one script function, which
-- hears the rows' indices from 1.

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
    DemoScriptHud.BuildList(panelGo, root:get_layer())
end

-- A view 300 x 200 units below the button, clipped, scrolling vertically, with a list of rows of
-- 50 units; the list's connector carries the row function and finds the panel's handler above.
function DemoScriptHud.BuildList(panelGo, layer)
    local viewGo = GameObject.GameObject("script_rows")
    viewGo:get_transform():SetParent(panelGo:get_transform(), false)
    viewGo:get_transform():set_localPosition({ x = BUTTON_X, y = BUTTON_Y - 160, z = 0 })
    local view = viewGo:AddComponent("UIPanel")
    view:set_depth(11)
    view:set_clipping(3)
    view:set_baseClipRegion({ x = 0, y = 0, z = 300, w = 200 })
    viewGo:AddComponent("UIScrollView"):set_movement(1)
    local listGo = GameObject.GameObject("rows")
    listGo:get_transform():SetParent(viewGo:get_transform(), false)
    local row = GameObject.GameObject("row")
    row:get_transform():SetParent(listGo:get_transform(), false)
    FeskTools.AddSprite(row, nil, "", 2):get_gameObject():set_name("row_bar")
    FeskTools.SetLayer(viewGo, layer)
    local list = listGo:AddComponent("UIScrollList")
    list:set_CellSize(50)
    listGo:AddComponent("GUIScrollList")
    local filled = 0
    list:setUpdateFunc(function(item, index)
        filled = filled + 1
        if filled <= 3 then print("script hud: row " .. index .. " filled on " .. item:get_name()) end
    end)
    list:setCount(20)
    local first = list:getItem(1)
    local bar = first:get_transform():Find("row_bar"):get_gameObject()
    local item, index = UIScrollList.getItem(bar)
    print(string.format("script hud: list of 20 rows, first index %d, item 1 %s, the bar inside it is row %d",
        list:getFirstIndex(), first:get_name(), index))
    list:setFirstIndex(8)
    print(string.format("script hud: list scrolled to row %d; row 1 %s", list:getFirstIndex(),
        list:getItem(1) == nil and "no longer shown" or "still shown"))
end

return DemoScriptHud
