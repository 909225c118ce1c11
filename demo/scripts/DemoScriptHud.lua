-- The demo's panels, all set up by the scripts. At the start the scripts make, under the UI root and
-- through the bindings, a HUD panel and a login panel, each with a panel message handler bound to
-- its message table with SetMsgTable (ScriptHudPanel, ScriptLoginPanel) and wired with Touch, and
-- put the chat and floating-number templates under the root with handlers of their own (Attach).
-- Every call a handler makes into its table is printed with its arguments (the tick only once), so
-- the log shows what the input did.
-- - The HUD: a skill button, a backing with a label and a progress bar, a sound toggle and a channel
--   popup, drawn from the demo's white atlas and font; a tween fades the panel in from alpha 0 and
--   its finish calls back into the scripts. On the left a recycling scroll list of 20 rows in a
--   clipped view is filled by one script function, which hears the rows' indices from 1.
-- - The login panel, in the middle: an input field and a button; the button reads the field, shows
--   the name on the HUD's label, moves the HUD's bar (whose change the HUD's table hears) and
--   reports the game server login the scripts run with the host's account (Login.lua).

local DemoScriptHud = {}

local demoHud = require "DemoHud"
local gameLogin = require "Login"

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

-- What the login panel's button changes on the HUD, and the HUD's controls.
local hud = {}

local ticked = false
ScriptHudPanel = {
    onClick = logger("ScriptHudPanel", "onClick"),
    onPress = logger("ScriptHudPanel", "onPress"),
    onScroll = logger("ScriptHudPanel", "onScroll"),
    onToggle = logger("ScriptHudPanel", "onToggle"),
    -- The channel popup's choice: shown on the popup's face.
    onSelect = function(self, name, value, index)
        print(string.format("ScriptHudPanel onSelect %s %s %s (%s)", name, show(value), show(index), self.name))
        if name == "script_channel" and hud.channel ~= nil then hud.channel:set_text(value) end
    end,
    tick = function(self, name)
        if ticked then return end
        ticked = true
        print("ScriptHudPanel tick " .. name .. " (" .. self.name .. ")")
        -- The HUD's controls through their bindings (DemoHud.lua), once the panel is up.
        demoHud.Controls(hud.button, hud.bar)
    end,
}

-- Places in UI units from the root's centre (the screen is about 1422 x 640 units). On the right:
-- the HUD's backing (280 x 150) with the label and the bar at its top and the skill button
-- (160 x 44) at its bottom, the floating numbers below it, the sound toggle above it. At the top in
-- the middle the channel popup, which opens downwards; in the middle the login panel (280 x 130).
-- On the left the scroll list's view; at the lower left the chat template's list.
local HUD_X, HUD_Y = 410, 100
local BUTTON_X, BUTTON_Y, BUTTON_W, BUTTON_H = 410, 60, 160, 44
local SOUND_X, SOUND_Y = 400, 250
local CHANNEL_X, CHANNEL_Y = 0, 250
local LOGIN_X, LOGIN_Y = 0, -25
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
    label(buttonGo, "script_button_caption", "Skill", 22, 5, 140, 0, 0)
    FeskTools.AddWidgetCollider(buttonGo)
    hud.button = buttonGo:AddComponent("UIButton")
    DemoScriptHud.BuildStatus(panelGo)
    DemoScriptHud.BuildSwitches(panelGo)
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

-- A panel template of the resources set up under the root by the scripts: its objects on the
-- root's layer, with a panel message handler bound to the message table (and a fresh instance
-- table) and wired to its widgets. The template's root object, or nil.
function DemoScriptHud.Attach(path, msgTable, tableName)
    local root = GUIRoot.GetUIRootObj()
    local go = root and Resources.Load(path)
    if go == nil then
        print("script ui: no template " .. path .. " or no UI root")
        return nil
    end
    go:get_transform():SetParent(root:get_transform(), false)
    FeskTools.SetLayer(go, root:get_layer())
    local handler = go:AddComponent("GUIMsgHandler")
    handler:SetMsgTable(msgTable, { name = go:get_name() })
    handler:Touch(go)
    print(string.format("script ui: %s under the UI root with the message table %s", go:get_name(), tableName))
    return go
end

-- The sound toggle (a box whose check shows while it is on) and the channel popup (a face with the
-- chosen channel's name, its rows in the demo font below it).
function DemoScriptHud.BuildSwitches(panelGo)
    local box = sprite(panelGo, "script_sound", 80, 80, 1, Color.Color(0.2, 0.22, 0.3, 1), SOUND_X, SOUND_Y)
    local boxGo = box:get_gameObject()
    local check = sprite(boxGo, "script_sound_check", 50, 50, 2, Color.Color(0.3, 0.85, 0.4, 1), 0, 0)
    FeskTools.AddWidgetCollider(boxGo)
    local toggle = boxGo:AddComponent("UIToggle")
    toggle:set_activeSprite(check)
    local face = sprite(panelGo, "script_channel", 180, 44, 1, Color.Color(0.2, 0.22, 0.3, 1), CHANNEL_X, CHANNEL_Y)
    local faceGo = face:get_gameObject()
    hud.channel = label(faceGo, "script_channel_choice", "World", 22, 2, 160, 0, 0)
    FeskTools.AddWidgetCollider(faceGo)
    local popup = faceGo:AddComponent("UIPopupList")
    popup:set_atlas(atlas())
    popup:set_bitmapFont(font())
    popup:set_fontSize(22)
    popup:set_backgroundSprite("white")
    popup:set_highlightSprite("white")
    popup:set_backgroundColor(Color.Color(0.12, 0.13, 0.2, 1))
    popup:set_highlightColor(Color.Color(0.3, 0.45, 0.8, 1))
    popup:set_position(2)  -- below the face
    popup:set_isAnimated(false)
    local channels = { "World", "Team", "Guild" }
    for _, item in ipairs(channels) do popup:AddItem(item) end
    print(string.format("script hud: sound toggle %s, channel popup %s of %d channels", boxGo:get_name(),
        faceGo:get_name(), #channels))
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
    -- The game server login runs with the host's account from the start; the panel reports it.
    local state = gameLogin.state
    if state.connected then
        print(string.format("script login: logged in to the game server (login %d)", state.logins))
    else
        print("script login: not logged in to the game server")
    end
end

-- A panel of its own in the middle: a backing, an input field (a sprite and a label under the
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
