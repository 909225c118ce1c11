-- The demo's panels: the message tables the client binds to the panels of config/ui_panels.json.
-- Every call is printed with its arguments, so the log shows what the input did.

local function show(v)
    if type(v) == "table" then return "table" end
    return tostring(v)
end

local function logger(panel, event)
    return function(self, ...)
        local parts = {}
        for i = 1, select("#", ...) do parts[#parts + 1] = show((select(i, ...))) end
        print(panel .. " " .. event .. " " .. table.concat(parts, " "))
    end
end

LoginPanel = {
    onClick = logger("LoginPanel", "onClick"),
    onTextChange = logger("LoginPanel", "onTextChange"),
    onSubmit = logger("LoginPanel", "onSubmit"),
}

local ticks = 0
HudPanel = {
    onClick = logger("HudPanel", "onClick"),
    onToggle = logger("HudPanel", "onToggle"),
    onSelect = logger("HudPanel", "onSelect"),
    tick = function(self, name)
        ticks = ticks + 1
        print("HudPanel tick " .. name .. " " .. ticks)
    end,
}

-- The client calls this on the first touch and on every mouse press, with the screen position.
function OnClickUICamera(pos)
    print("OnClickUICamera " .. pos.x .. " " .. pos.y)
end

-- The world's touch input calls these on a tap of the screen and on a tap that hits no object.
function OnClickScreen(pos)
    print("OnClickScreen " .. pos.x .. " " .. pos.y)
end

function OnClickNothing()
    print("OnClickNothing")
end

-- The main camera calls this when a touch that could have turned or moved it ends.
function OnMainCameraEndOp(moved, yawed, pitched, loginCamera, distance)
    print(string.format("OnMainCameraEndOp %s %s %s %s %g", tostring(moved), tostring(yawed), tostring(pitched),
        tostring(loginCamera), distance))
end
