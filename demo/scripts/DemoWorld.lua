-- The demo's world: one entity put on the ground and moved with a finish report, a ray cast down
-- at its collider, its animator's "Wave" state and its audio source played, a floating text over it, a global timer that reports every second, and, once logged in, the move send time
-- handed to the game server, which checks it against its own clock; at a fixed frame of the game,
-- a screenshot of the screen (the UI drawn headless), scaled to 640 wide, under the assets path.

local DemoWorld = { ticks = 0, frames = 0, sentSendTime = false }

local SCREENSHOT_FRAME = 30  -- game frames after StartGame
local SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 720

local SEND_TIME_COMMAND = 1001  -- the demo server's send-time check
local GAME_DATA = 34

local function vec(v)
    return string.format("(%g, %g, %g)", v.x, v.y, v.z)
end

function DemoWorld.Start()
    local entity = Resources.Load("world/demo_entity")
    if entity == nil then
        print("demo entity: the template world/demo_entity is missing")
        return
    end
    DemoWorld.entity = entity
    DemoWorld.table = { name = "demo entity" }
    GameUtil.AddECObjectComponent(DemoWorld.table, entity, false)
    GameUtil.NotifyObjectPos(entity, { x = 2, y = 5, z = 3 })
    local x, y, z = GameUtil.RawGetPosition(entity)
    print(string.format("demo entity: grounded at (%g, %g, %g)", x, y, z))
    DemoWorld.Probe(entity, { x = x, y = y, z = z })
    local dest = { x = 6, y = y, z = 3 }
    GameUtil.AddMoveBehavior(entity, 0, dest, 2, function(state)
        local fx, fy, fz = GameUtil.RawGetPosition(entity)
        print(string.format("demo entity: move finished, state %d, at (%g, %g, %g)", state, fx, fy, fz))
    end)
    print("demo entity: moving to " .. vec(dest) .. " at speed 2")
    GameUtil.SetHudText(entity, "Hello from the demo", "demo", 20, 2, { x = 0, y = 1, z = 0 }, 0, true)
    print("demo entity: HUD text \"Hello from the demo\" shown")
    DemoWorld.timer = GameUtil.AddGlobalTimer(1, false, function()
        DemoWorld.ticks = DemoWorld.ticks + 1
        print("demo timer: tick " .. DemoWorld.ticks)
    end)
end

-- A ray from above onto the entity's collider, the animator's "Wave" state on layer 0 and the
-- entity's audio source, each logged.
function DemoWorld.Probe(entity, at)
    local ok, hit = Physics.Raycast_5({ x = at.x, y = at.y + 10, z = at.z }, { x = 0, y = -1, z = 0 }, 100, -1)
    if ok then
        print(string.format("demo ray: hit %s at distance %g", hit:get_collider():get_name(), hit:get_distance()))
    else
        print("demo ray: missed the entity")
    end
    local animator = entity:GetComponent("Animator")
    if animator ~= nil then
        animator:Play("Wave", 0)
        local clips = animator:GetCurrentAnimatorClipInfo(0)
        local state = clips[1] and clips[1]:get_clip():get_name() or "none"
        print("demo animator: playing state " .. state .. " on layer 0")
    end
    local source = entity:GetComponent("AudioSource")
    if source ~= nil then
        source:Play()
        local clip = source:get_clip()
        print("demo audio: " .. (clip and clip:get_name() or "no clip") .. " playing " .. tostring(source:get_isPlaying()))
    end
end

function DemoWorld.ScreenShot()
    local file = GameUtil.GetAssetsPath() .. "/demo-screenshot.png"
    GameUtil.ScreenShot(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 640, file, function(ok, written)
        print("demo screenshot: " .. tostring(ok) .. ", written to " .. written)
    end)
    print("demo screenshot: asked for frame " .. DemoWorld.frames)
end

-- Every game frame: the screenshot at its frame; once logged in, the send time of a move (delta 0)
-- in a game command of its own.
function DemoWorld.Tick(login)
    DemoWorld.frames = DemoWorld.frames + 1
    if DemoWorld.frames == SCREENSHOT_FRAME then DemoWorld.ScreenShot() end
    if DemoWorld.sentSendTime or not (login and login.state and login.state.connected) then return end
    DemoWorld.sentSendTime = true
    local sendTime = GameUtil.GetServerSendTime(0)
    local bytes = {}
    local v = SEND_TIME_COMMAND
    for i = 1, 2 do bytes[#bytes + 1] = string.char(v % 256) v = math.floor(v / 256) end
    v = sendTime
    for i = 1, 4 do bytes[#bytes + 1] = string.char(v % 256) v = math.floor(v / 256) end
    local os = OctetsStream.OctetsStream()
    os:marshal_Octets(Octets.fromString(table.concat(bytes)))
    ECGameSession.Instance():SendLuaProtocol(GAME_DATA, os)
    print(string.format("demo world: sent the send time %.0f", sendTime))
end

return DemoWorld
