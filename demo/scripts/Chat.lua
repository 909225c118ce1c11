-- The demo's chat: the message table the client's ECChatUtility calls back, and one server-style
-- line converted for display (HTML for a rich-text label) and as plain label text.

local chat = {}

-- Item names the server sent with the line, by position.
local itemNames = {}

local messages = {
    -- The data buffer that came with a server line: here, the item names, one per line.
    S2CItem_ParseData = function(self, data)
        itemNames = {}
        local text = data and data:getStringUTF8() or ""
        for name in string.gmatch(text, "[^\n]+") do itemNames[#itemNames + 1] = name end
        return itemNames
    end,
    -- An item tag "[item id]" becomes a text item "{item:id:name}".
    ChatItemFormatter = function(self, tag, itemType, v1, v2, v3, fromInput)
        if itemType ~= "item" then return nil, nil, false end
        local name = itemNames[1] or ("item " .. v1)
        return "{item:" .. v1 .. ":" .. name .. "}", nil, true
    end,
    -- A text item becomes a link whose click reaches OnClickHTML.
    FormatHtmlText = function(self, itemType, param, text)
        return "<a href=" .. itemType .. "#ECTextItemComponent#" .. param .. ">" .. text .. "</a>"
    end,
    -- Every character as it is: the client escapes markup characters itself.
    HtmlEscape = function(self, ch)
        return ch
    end,
    OnClickHTML = function(self, link, param)
        print("chat: clicked item " .. tostring(param))
    end,
}

-- The display HTML in a rich-text label below the UI root: the label lays the line out into
-- labels of its own (the item's link among them) and reports the size it took.
local function show(html)
    local root = GameObject.Find("UI Root(2D)")
    -- The label's default face prints in an engine font: the dynamic font of the demo's UI font.
    local fontObject = Resources.Load("fonts/demo")
    local uiFont = fontObject and fontObject:GetComponent("UIFont")
    local font = uiFont and uiFont:get_dynamicFont()
    if root == nil or font == nil then
        print("chat: no UI root or engine font for the label")
        return
    end
    local row = GameObject.GameObject("Chat line")
    row:get_transform():SetParent(root:get_transform(), false)
    -- On the root's layer: the labels the line is laid out into take the row's layer.
    row:set_layer(root:get_layer())
    local label = row:AddComponent("FeskHTML")
    label:set_defaultFont(font)
    label:set_maxLineWidth(640)
    label:set_html(html)
    label:ForceUpdate()
    print(string.format("chat: label %d x %d, %d pieces", label:get_width(), label:get_height(),
                        row:get_transform():get_childCount()))
end

function chat.Start()
    ECChatUtility.SetMsgTable(messages, chat)
    local line = "[FF8800]Trader[-]: selling [item 1001] now & cheap <b>"
    local text = ECChatUtility.ServerToText(line, Octets.fromString("Iron Sword"))
    local html = ECChatUtility.GenerateRichText(text)
    print("chat: html " .. html)
    print("chat: plain " .. ECChatUtility.GeneratePlainText(text))
    show(html)
end

return chat
