-- The demo game: the script globals the client calls while it starts and in every frame.

local game = { frames = 0, lateFrames = 0, paused = false, started = false, time = 0, nextTickLog = 0 }
Game = game

-- The bootstrap's values, as a module.
local config = require "EntryPointConfig"
print("EntryPointConfig: LuaPath=" .. tostring(config.LuaPath) .. " SepFile=" .. tostring(config.SepFile) ..
      " LuaCheckingLevel=" .. tostring(config.LuaCheckingLevel))

local login = require "Login"
local resources = require "DemoResources"
game.resourceVersion = resources.version
local cutscene = require "Cutscene"
local demoWorld = require "DemoWorld"
local demoSkills = require "DemoSkills"
local demoCamera = require "DemoCamera"
local demoHud = require "DemoHud"
local demoScriptHud = require "DemoScriptHud"
local chat = require "Chat"
local demoDevice = require "DemoDevice"
-- The input globals the client calls on a touch of the screen.
require "DemoInput"
-- The chat list's and the floating numbers' panels (the numbers hook the HUD's message table).
local demoChatList = require "DemoChatList"
local demoHudNumbers = require "DemoHudNumbers"

-- The login the host hands over: the account goes to the login module alone, never printed.
function SetUserName(user, password, serverIP, serverPort)
    login.SetAccount(user, password, serverIP, serverPort)
    print("SetUserName: user " .. (user ~= "" and "set" or "empty") .. ", server " ..
          (serverIP ~= "" and (serverIP .. ":" .. tostring(serverPort)) or "none"))
end

function SetCreateConsole(create)
    game.createConsole = create
end

-- The game-data commands the client may send on its fast path.
function GetGameDataSendFilter()
    return { 1, 2, 3 }
end

-- Resources the asset manager keeps loaded.
function GetDontReleaseResPath()
    return { "ui/common" }
end

function StartGame()
    game.started = true
    print("StartGame")
    login.Start()
    cutscene.Start()
    -- The demo's world (DemoWorld.lua).
    demoWorld.Start()
    -- A skill, its first perform, an effect and a sound (DemoSkills.lua).
    demoSkills.Start()
    -- The demo's camera and bloom (DemoCamera.lua).
    demoCamera.Start()
    -- The demo's HUD (DemoHud.lua).
    demoHud.Start()
    -- The HUD and login panels the scripts build through the bindings (DemoScriptHud.lua), and the
    -- chat list's and the floating numbers' templates they set up under the UI root.
    demoScriptHud.Start()
    demoChatList.Start()
    demoHudNumbers.Start()
    -- One server chat line converted for display (Chat.lua).
    chat.Start()
    -- The data path, the screen size and the frame count (DemoDevice.lua).
    demoDevice.Start()
end

-- Every frame ticks the game; the log shows one tick a second of game time, not one a frame.
function TickGame(deltaTime)
    game.frames = game.frames + 1
    if deltaTime > 0 and deltaTime < math.huge then game.time = game.time + deltaTime end
    if game.time >= game.nextTickLog then
        print(string.format("TickGame %d %.4f (%.1f s of game time)", game.frames, deltaTime, game.time))
        game.nextTickLog = math.floor(game.time) + 1
    end
    login.Tick(deltaTime)
    -- The demo's world (DemoWorld.lua).
    demoWorld.Tick(login)
end

function LateTickGame(deltaTime)
    game.lateFrames = game.lateFrames + 1
end

function OnApplicationPause(paused)
    game.paused = paused
    print("OnApplicationPause " .. tostring(paused))
end
