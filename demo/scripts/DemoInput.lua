-- The demo's input globals: what the client and the world's touch input call on a touch of the
-- screen, each printed with its arguments, so the log shows what the input did. The panels' own
-- message tables are in DemoScriptHud.lua, DemoChatList.lua and DemoHudNumbers.lua.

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
