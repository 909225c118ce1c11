-- The demo's HUD: a strip of three slot sprites in a grid below the UI root. At the start the
-- scripts find the HUD's widgets under the root, set a sprite's width, the root panel's alpha and
-- clip offset (given back afterwards), reposition the grid, and log each value as they read it back.
-- A status label below the root gets a small bitmap font the scripts fill glyph by glyph, a
-- two-line text with a colour tag, and logs the size it prints at; then the input camera's current
-- touch count.

local DemoHud = {}

local function find(root, path)
    local t = root:get_transform():Find(path)
    return t and t:get_gameObject()
end

-- A bitmap font of size 10: every printable character 5 x 8 with advance 6, the space advance 4.
local function statusFont()
    local font = GameObject.GameObject("HUD font"):AddComponent("UIFont")
    local data = font:get_bmFont()
    data:set_charSize(10)
    for c = 32, 126 do
        local glyph = data:GetGlyphEx(c, true)
        glyph:set_width(c == 32 and 0 or 5)
        glyph:set_height(c == 32 and 0 or 8)
        glyph:set_advance(c == 32 and 4 or 6)
    end
    return font
end

-- The status label below the root; the colour tag takes no room in the printed size.
local function showStatus(root)
    local status = GameObject.GameObject("HUD status")
    status:get_transform():SetParent(root:get_transform(), false)
    -- On the root's layer, as every widget under the root's panel must be.
    status:set_layer(root:get_layer())
    local label = status:AddComponent("UILabel")
    label:set_bitmapFont(statusFont())
    label:set_fontSize(10)
    label:set_overflowMethod(2)
    label:set_text("[ffcc00]Level 12[-]\nGold 340")
    local size = label:get_printedSize()
    print(string.format("demo hud: label printed size (%g, %g)", size.x, size.y))
end

-- Builds the strip once: a grid object below the root with three sprites.
local function build(root)
    local strip = GameObject.GameObject("HUD strip")
    strip:get_transform():SetParent(root:get_transform(), false)
    -- The slots take the strip's layer, which is the root's: the layer of the panel that draws them.
    strip:set_layer(root:get_layer())
    local grid = strip:AddComponent("UIGrid")
    grid:set_cellWidth(64)
    for i = 1, 3 do
        local slot = FeskTools.AddSprite(strip, nil, "", i)
        slot:get_gameObject():set_name("slot_" .. i)
    end
end

function DemoHud.Start()
    local root = GameObject.Find("UI Root(2D)")
    if root == nil then
        print("demo hud: no UI root")
        return
    end
    build(root)
    local strip = find(root, "HUD strip")
    local grid = strip and strip:GetComponent("UIGrid")
    local panel = root:GetComponent("UIPanel")
    if grid == nil or panel == nil then
        print("demo hud: the HUD's widgets are missing under the UI root")
        return
    end
    local first = grid:GetChild(0):GetComponent("UISprite")
    first:set_width(120)
    print("demo hud: sprite " .. first:get_gameObject():get_name() .. " width " .. first:get_width())
    panel:set_alpha(0.5)
    print(string.format("demo hud: panel alpha %g", panel:get_alpha()))
    panel:set_clipOffset({ x = 4, y = -2 })
    local offset = panel:get_clipOffset()
    print(string.format("demo hud: panel clip offset (%g, %g)", offset.x, offset.y))
    grid:set_cellWidth(80)
    grid:Reposition()
    local slots = grid:GetChildList()
    print(string.format("demo hud: grid of %d slots, the third at x %g", #slots, slots[3]:get_localPosition().x))
    -- The root panel draws every dialog: it gets its own alpha and offset back.
    panel:set_alpha(1)
    panel:set_clipOffset({ x = 0, y = 0 })
    showStatus(root)
    -- The input camera's pointers holding a press now (none while the demo starts headless).
    print("demo hud: input camera touch count " .. UICamera.get_touchCount())
end

-- The HUD panel's controls, once it is shown (DemoScriptHud.lua): the skill button gets the bar's
-- change entry as its click entry (so a click reports the bar), and the bar gets a value that
-- reports itself; then a value set without a report, which only the click reports.
function DemoHud.Controls(button, bar)
    if button == nil or bar == nil then
        print("demo hud: the HUD panel's button or bar is missing")
        return
    end
    button:set_onClick(bar:get_onChange())
    print("demo hud: skill button click entries " .. #button:get_onClick())
    bar:set_value(0.75)
    print(string.format("demo hud: HP bar value %g", bar:get_value()))
    bar:Set(0.5, false)
    print(string.format("demo hud: HP bar value %g without a report", bar:get_value()))
end

return DemoHud
