-- The demo's chat list: the chat panel's template (ui/prefab/panel_chat), which the scripts put
-- under the UI root with a panel message handler bound to ChatPanel (DemoScriptHud.Attach), holds a
-- recycling scroll list whose rows are rich-text (HTML) rows. On the panel's first tick the list gets its row
-- function and 40 chat lines; the list keeps only a few rows and refills one as it scrolls, so the
-- log shows each item update with its index (from 1) and the line the row now shows. Dragging the
-- view scrolls it (demo/input/demo_input.txt).

local DemoChatList = {}

local demoScriptHud = require "DemoScriptHud"

local LINE_COUNT = 40
local ROW_WIDTH = 300

local speakers = { "Trader", "Aldra", "Guard", "Bryn" }
local colours = { "#FFAA33", "#66CCFF", "#AAFF77", "#FF7788" }

-- Line i of the chat, in rich text.
function DemoChatList.Line(i)
    local who = (i - 1) % #speakers + 1
    -- A tag ends the word before it: the spaces beside the bold run are kept inside their words.
    return string.format('<font color="%s">%s</font>: message&nbsp;<b>%d</b>&nbsp;on world chat', colours[who],
        speakers[who], i)
end

-- The panel's list, from the panel's name under the UI root.
local function findList(panelName)
    local root = GUIRoot.GetUIRootObj()
    local found = root and root:get_transform():Find(panelName .. "/Chat/Chat_View/Chat_List")
    return found and found:get_gameObject()
end

-- The row of line 1 once filled; a later tick reports its layout.
local firstRow = nil

local function setUp(panelName)
    local listGo = findList(panelName)
    if listGo == nil then
        print("ChatPanel: no chat list under " .. panelName)
        return
    end
    local title = listGo:get_transform():get_parent():get_parent():Find("Chat_Title")
    -- The rows' default face prints in the title's engine font (its UI font's dynamic font).
    local titleFont = title and title:GetComponent("UILabel"):get_bitmapFont()
    local font = titleFont and titleFont:get_dynamicFont()
    local list = listGo:GetComponent("UIScrollList")
    list:setUpdateFunc(function(item, index)
        local text = item:get_transform():Find("Text")
        local html = text and text:GetComponent("FeskHTML")
        if html == nil then
            print("ChatPanel item update " .. index .. " on " .. item:get_name() .. ": no rich-text row")
            return
        end
        html:set_maxLineWidth(ROW_WIDTH)
        html:set_depth(3)
        if font ~= nil then html:set_defaultFont(font) end
        html:set_html(DemoChatList.Line(index))
        if index == 1 then firstRow = text end
        print("ChatPanel item update " .. index .. " on " .. item:get_name() .. ": message " .. index)
    end)
    list:setCount(LINE_COUNT)
    print(string.format("ChatPanel: %d chat lines in rich-text rows, first index %d", LINE_COUNT, list:getFirstIndex()))
end

local started = false
-- Ticks after the set-up before the first row's layout is read: the rich text is laid out in the
-- row's first frames after it was set.
local LAYOUT_TICKS = 30
local ticks = 0
ChatPanel = {
    tick = function(self, name)
        if started then
            ticks = ticks + 1
            if firstRow ~= nil and ticks >= LAYOUT_TICKS then
                local html = firstRow:GetComponent("FeskHTML")
                print(string.format("ChatPanel: row 1 laid out in rich text, %d x %d units in %d pieces",
                    html:get_width(), html:get_height(), firstRow:get_childCount()))
                firstRow = nil
            end
            return
        end
        started = true
        setUp(name)
    end,
    onClick = function(self, name)
        print("ChatPanel onClick " .. tostring(name))
    end,
}

-- The chat panel under the UI root, bound to ChatPanel.
function DemoChatList.Start()
    demoScriptHud.Attach("ui/prefab/panel_chat", ChatPanel, "ChatPanel")
end

return DemoChatList
