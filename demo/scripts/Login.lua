-- The demo game's login and game connection, as a game's scripts drive them: connect with the
-- account the host hands over, answer the challenge and the key exchange through the session's
-- handlers, send a game command, hand received game data to the fast path, tick the session every
-- frame (it sends the keep-alives) and connect again a few seconds after "OnDisConnect". A login the
-- server refuses (it closes the link before the key exchange) is tried three times, then given up.

local Login = {}

local RECONNECT_PAUSE = 3  -- seconds of game time between a lost link and the next attempt
local MAX_REFUSALS = 3     -- refused logins in a row before the scripts stop trying
local GAME_DATA = 34

-- The account lives in these locals only: never in a table the other scripts can read, never printed.
local user, password, serverIP, serverPort = "", "", "", 0
local session
local state = { connected = false, attempts = 0, reconnectIn = nil, logins = 0, awaitingLogin = false,
                refusals = 0, stopped = false }
Login.state = state

function Login.SetAccount(u, p, ip, port)
    user, password, serverIP, serverPort = u or "", p or "", ip or "", port or 0
end

local function Connect()
    state.attempts = state.attempts + 1
    print(string.format("login: connecting to %s:%d (attempt %d)", serverIP, serverPort, state.attempts))
    session:ConnectToServer(serverIP, serverPort, user, password)
end

function Login.Start()
    if serverIP == "" or serverPort == 0 then
        print("login: no game server configured")
        return
    end
    if user == "" then
        print("login: no account given")
        return
    end
    session = ECGameSession.Instance()
    session:SetDeviceInfo("1", "1.0", "1.0", "1001", "{}", "", "")
    Connect()
end

-- One game command: its 16-bit type and fields, little-endian, as the server reads them.
local function SendGameCommand(cmdType, value)
    local function le(v, n)
        local bytes = {}
        for i = 1, n do
            bytes[i] = string.char(v % 256)
            v = math.floor(v / 256)
        end
        return table.concat(bytes)
    end
    local payload = Octets.fromString(le(cmdType, 2) .. le(value, 4))
    local os = OctetsStream.OctetsStream()
    os:marshal_Octets(payload)
    session:SendLuaProtocol(GAME_DATA, os)
    print(string.format("login: sent game command %d (%d bytes)", cmdType, payload:size()))
end

local handlers = {}
handlers[1] = function(message)
    local ok = session:OnPrtc_Challenge(GameUtil.GetProtoStream(message))
    state.awaitingLogin = true
    print("login: challenge answered (" .. tostring(ok) .. ")")
end
handlers[2] = function(message)
    session:OnPrtc_KeyExchange(GameUtil.GetProtoStream(message))
    state.connected = true
    state.awaitingLogin = false
    state.refusals = 0
    state.logins = state.logins + 1
    print("login: key exchange done, logged in (login " .. state.logins .. ")")
    SendGameCommand(3, 42)
end
handlers[GAME_DATA] = function(message)
    GameUtil.OnPrtc_GameDataSend(message)
end

local function HandleReceived()
    local received = session:GetProtocols()
    for i = 1, #received, 2 do
        local handler = handlers[received[i]]
        if handler then
            handler(received[i + 1])
        else
            print("login: message type " .. tostring(received[i]) .. " not handled")
        end
    end
end

function Login.Tick(deltaTime)
    if session == nil then return end
    if state.reconnectIn then
        state.reconnectIn = state.reconnectIn - deltaTime
        if state.reconnectIn <= 0 then
            state.reconnectIn = nil
            Connect()
        end
    end
    -- The messages first: the tick may report a lost link, and closing the session drops what it holds.
    HandleReceived()
    session:Tick(deltaTime)
end

-- The session's calls.
function OnChallengeCheckVersion(version, resVersion)
    print(string.format("login: server version %d, resources %s", version, resVersion))
    return true
end

function OnPrtc_Challenge()
end

function OnPrtc_KeyExchange()
end

function OnDisConnect(event)
    state.connected = false
    if session then
        -- What arrived before the link was lost still counts; closing the session would drop it.
        HandleReceived()
        session:Close()
    end
    if state.awaitingLogin then
        -- The server closed the link between the challenge's answer and the key exchange: it refused the login.
        state.awaitingLogin = false
        state.refusals = state.refusals + 1
        if state.refusals >= MAX_REFUSALS then
            state.stopped = true
            print(string.format("OnDisConnect %d: the server refused the login %d times in a row " ..
                                "(wrong user name or password?): not trying again", event, state.refusals))
            return
        end
        print(string.format("OnDisConnect %d: the server refused the login (%d of %d): reconnecting in %d s", event,
                            state.refusals, MAX_REFUSALS, RECONNECT_PAUSE))
    else
        print(string.format("OnDisConnect %d: reconnecting in %d s", event, RECONNECT_PAUSE))
    end
    state.reconnectIn = RECONNECT_PAUSE
end

-- The game data the host decodes.
function OnObjectMove(_, id, x, y, z, u1, u2, u3)
    print(string.format("game data: object %d moves to (%g, %g, %g) [%d %d %d]", id, x, y, z, u1, u2, u3))
end

function OnObjectBeHurt(_, id1, id2, value)
    print(string.format("game data: object %d hurt by %d for %g", id1, id2, value))
end

function OnObjectPerformSkill(_, t)
    local targets = {}
    for i = 1, t.target_count do targets[i] = tostring(t.target_ids[i]) end
    print(string.format("game data: object %d performs skill %d stage %d on [%s], direction %s", t.who, t.skill,
                        t.stage, table.concat(targets, " "), t.selfdir_change and tostring(t.skillmove_dir) or "kept"))
end

-- Every command the host leaves to the scripts: its type and a reader after the type.
function ProcessGameDataSend(cmdType, reader)
    print(string.format("game data: command %d for the scripts, %d bytes after its type, first value %d", cmdType,
                        reader:get_length() - reader:get_position(), reader:ReadInt32()))
end

return Login
