-- The demo's script-built panels. At the start the scripts make, under the UI root and through the
-- bindings, a HUD panel and a login panel, each with a panel message handler bound to its message
-- table with SetMsgTable (ScriptHudPanel, ScriptLoginPanel) and wired with Touch. Every call a
-- handler makes into its table is printed with its arguments (the tick only once), so the log shows
-- what the input did.
-- - The HUD: a button, a backing with a label and a progress bar, drawn from the demo's white atlas
--   and font; a tween fades the panel in from alpha 0 and its finish calls back into the scripts.
--   Below the button a recycling scroll list of 20 rows in a clipped view is filled by one script
--   function, which hears the rows' indices from 1.
-- - The login panel: an input field and a button; the button reads the field, shows the name on
--   the HUD's label and moves the HUD's bar, whose change the HUD's table hears.

local DemoScriptHud = {}

local function show(v)
    if type(v) == "table" then return "table" end
    if type(v) == "number" then return string.format("%g", v) end
    return tostring(v)
end

local function logger(panel, event)
    return function(self, ...)
        local parts = {}
        for i = 1, select("#", ...) do parts[#parts + 1] = show((select(i, ...))) end
        print(panel .. " " .. event .. " " .. table.concat(parts, " ") .. " (" .. self.name .. ")")
    end
end

local ticked = false
ScriptHudPanel = {
    onClick = logger("ScriptHudPanel", "onClick"),
    onPress = logger("ScriptHudPanel", "onPress"),
    onScroll = logger("ScriptHudPanel", "onScroll"),
    tick = function(self, name)
        if ticked then return end
        ticked = true
        print("ScriptHudPanel tick " .. name .. " (" .. self.name .. ")")
    end,
}

-- Places in UI units from the root's centre. On the right: the HUD's backing (280 x 150) with the
-- label and the bar at its top and the button (160 x 44) at its bottom, and below it the login
-- panel (280 x 130). On the left, below the C++ side's HUD: the scroll list's view.
local HUD_X, HUD_Y = 410, 100
local BUTTON_X, BUTTON_Y, BUTTON_W, BUTTON_H = 410, 60, 160, 44
local LOGIN_X, LOGIN_Y = 410, -60
local LIST_X, LIST_Y = -440, 60
-- The HUD's fade-in, in seconds of game time.
local FADE_SECONDS = 1

-- The demo's white atlas and font, loaded once through the resources; the sprites tint the atlas's
-- one white sprite with their colours.
local cache = {}

-- The component of that kind on the resource at path, loaded once; the loaded object is kept.
local function shared(path, kind)
    local entry = cache[path]
    if entry == nil then
        local object = Resources.Load(path)
        entry = { object = object, component = object and object:GetComponent(kind) }
        cache[path] = entry
        if entry.component == nil then print("script hud: no " .. kind .. " at " .. path) end
    end
    return entry.component
end

local function atlas() return shared("Kestrane/white", "UIAtlas") end
local function font() return shared("fonts/demo", "UIFont") end

local function place(go, x, y)
    go:get_transform():set_localPosition({ x = x, y = y, z = 0 })
end

-- A tinted white sprite of w x h at (x, y) under parent, on its own child object.
local function sprite(parent, name, w, h, depth, color, x, y)
    local s = FeskTools.AddSprite(parent, atlas(), "white", depth)
    local go = s:get_gameObject()
    go:set_name(name)
    s:set_width(w)
    s:set_height(h)
    s:set_color(color)
    place(go, x, y)
    return s
end

-- A one-line label of the demo font at (x, y) under parent.
local function label(parent, name, text, size, depth, width, x, y)
    local go = GameObject.GameObject(name)
    go:get_transform():SetParent(parent:get_transform(), false)
    place(go, x, y)
    local l = go:AddComponent("UILabel")
    l:set_bitmapFont(font())
    l:set_fontSize(size)
    l:set_overflowMethod(1)
    l:set_width(width)
    l:set_height(size + 8)
    l:set_depth(depth)
    l:set_color(Color.Color(1, 1, 1, 1))
    l:set_text(text)
    return l
end

-- What the login panel's button changes on the HUD.
local hud = {}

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
    local button = sprite(panelGo, "script_button", BUTTON_W, BUTTON_H, 4, Color.Color(0.9, 0.5, 0.1, 1),
        BUTTON_X, BUTTON_Y)
    local buttonGo = button:get_gameObject()
    FeskTools.AddWidgetCollider(buttonGo)
    DemoScriptHud.BuildStatus(panelGo)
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
    DemoScriptHud.FadeIn(panelGo, panel)
    DemoScriptHud.BuildLogin(root)
end

-- The HUD's backing with a label and a progress bar (its fill a filled sprite) on the right.
function DemoScriptHud.BuildStatus(panelGo)
    sprite(panelGo, "script_hud_back", 280, 150, 1, Color.Color(0.1, 0.35, 0.4, 1), HUD_X, HUD_Y)
    hud.label = label(panelGo, "script_label", "Script HUD", 22, 3, 250, HUD_X, HUD_Y + 50)
    local barGo = GameObject.GameObject("script_bar")
    barGo:get_transform():SetParent(panelGo:get_transform(), false)
    place(barGo, HUD_X, HUD_Y + 15)
    sprite(barGo, "script_bar_back", 240, 16, 2, Color.Color(0.2, 0.2, 0.25, 1), 0, 0)
    local fill = sprite(barGo, "script_bar_fill", 240, 16, 3, Color.Color(0.3, 0.85, 0.4, 1), 0, 0)
    fill:set_type(3)
    fill:set_fillDirection(0)
    hud.bar = barGo:AddComponent("UIProgressBar")
    hud.bar:set_foregroundWidget(fill)
    hud.bar:set_value(0.25)
    print(string.format("script hud: label %q, bar %s at %g", hud.label:get_text(), barGo:get_name(),
        hud.bar:get_value()))
end

-- The panel starts transparent; the tween's finish calls back into the scripts once.
function DemoScriptHud.FadeIn(panelGo, panel)
    panel:set_alpha(0)
    local tween = TweenAlpha.Begin(panelGo, FADE_SECONDS, 1)
    tween:AddLuaCallBack(function() DemoScriptHud.FadedIn(panel) end)
    print(string.format("script hud: fading in from alpha %g to %g over %g s", panel:get_alpha(), tween:get_to(),
        tween:get_duration()))
end

function DemoScriptHud.FadedIn(panel)
    print(string.format("script hud: faded in, panel alpha %g", panel:get_alpha()))
end

-- A view 300 x 200 units, clipped, scrolling vertically, with a list of rows of
-- 50 units; the list's connector carries the row function and finds the panel's handler above.
-- The list moves the view's panel itself (to its origin and along as it scrolls), so the view sits
-- at the origin of an object of its own that gives the place.
function DemoScriptHud.BuildList(panelGo, layer)
    local holder = GameObject.GameObject("script_rows_place")
    holder:get_transform():SetParent(panelGo:get_transform(), false)
    place(holder, LIST_X, LIST_Y)
    local viewGo = GameObject.GameObject("script_rows")
    viewGo:get_transform():SetParent(holder:get_transform(), false)
    local view = viewGo:AddComponent("UIPanel")
    view:set_depth(11)
    view:set_clipping(3)
    view:set_baseClipRegion({ x = 0, y = 0, z = 300, w = 200 })
    viewGo:AddComponent("UIScrollView"):set_movement(1)
    local listGo = GameObject.GameObject("rows")
    listGo:get_transform():SetParent(viewGo:get_transform(), false)
    local row = GameObject.GameObject("row")
    row:get_transform():SetParent(listGo:get_transform(), false)
    sprite(row, "row_bar", 260, 40, 2, Color.Color(0.3, 0.3, 0.4, 1), 0, 0)
    FeskTools.SetLayer(holder, layer)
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

-- The login panel's table: the field's changes and submit, and the button's click, which shows the
-- field's text on the HUD and moves the HUD's bar.
local login = {}
ScriptLoginPanel = {
    onClick = function(self, name)
        print("ScriptLoginPanel onClick " .. name .. " (" .. self.name .. ")")
        if name == "script_login_button" then DemoScriptHud.SignIn() end
    end,
    onTextChange = logger("ScriptLoginPanel", "onTextChange"),
    onSubmit = function(self, name, input)
        print("ScriptLoginPanel onSubmit " .. name .. " " .. input:get_value() .. " (" .. self.name .. ")")
    end,
}

function DemoScriptHud.SignIn()
    local name = login.input:get_value()
    if name == "" then
        print("script login: no name typed")
        return
    end
    hud.label:set_text("Hero " .. name)
    hud.bar:set_value(0.6)
    print(string.format("script login: HUD label %q, bar %g", hud.label:get_text(), hud.bar:get_value()))
end

-- A panel of its own on the right: a backing, an input field (a sprite and a label under the
-- field's object, which carries the input and its collider) and a button with a caption.
function DemoScriptHud.BuildLogin(root)
    local loginGo = GameObject.GameObject("script_login")
    loginGo:get_transform():SetParent(root:get_transform(), false)
    place(loginGo, LOGIN_X, LOGIN_Y)
    loginGo:AddComponent("UIPanel"):set_depth(12)
    sprite(loginGo, "script_login_back", 280, 130, 1, Color.Color(0.25, 0.2, 0.4, 1), 0, 0)
    local fieldGo = GameObject.GameObject("script_account")
    fieldGo:get_transform():SetParent(loginGo:get_transform(), false)
    place(fieldGo, 0, 25)
    sprite(fieldGo, "script_account_field", 240, 40, 2, Color.Color(0.12, 0.12, 0.18, 1), 0, 0)
    local input = fieldGo:AddComponent("UIInput")
    -- One line: Return submits the field instead of starting a new line.
    local text = label(fieldGo, "script_account_label", "", 20, 3, 220, 0, 0)
    text:set_maxLineCount(1)
    input:set_label(text)
    input:set_characterLimit(16)
    FeskTools.AddWidgetCollider(fieldGo)
    login.input = input
    local button = sprite(loginGo, "script_login_button", 160, 40, 2, Color.Color(0.2, 0.45, 0.8, 1), 0, -35)
    local buttonGo = button:get_gameObject()
    label(buttonGo, "script_login_caption", "Enter", 20, 3, 140, 0, 0)
    FeskTools.AddWidgetCollider(buttonGo)
    FeskTools.SetLayer(loginGo, root:get_layer())
    local handler = loginGo:AddComponent("GUIMsgHandler")
    handler:SetMsgTable(ScriptLoginPanel, { name = "script login" })
    handler:Touch(loginGo)
    print(string.format("script login: panel %s with field %s and button %s bound to ScriptLoginPanel",
        loginGo:get_name(), fieldGo:get_name(), buttonGo:get_name()))
end

return DemoScriptHud
