-- The demo game's cutscene: a drama template with a trap trigger and, below it, a head display.
-- The trap reports every frame ("DramaEvent_Update") and the scripts finish it after three frames;
-- then the greeting starts and ends at once, the drama finishes, and the scripts release its
-- events ("DramaEvent_Release", last started first). Each script call is logged.

local Cutscene = { updates = 0 }

local TRAP_FRAMES = 3

function Drama_Init(drama, identity)
    print("cutscene: Drama_Init " .. identity)
end

function DramaEvent_Start(data, kind, identity, event)
    print("cutscene: DramaEvent_Start " .. kind .. " in " .. identity)
end

function DramaEvent_Update(data, kind, identity, event)
    Cutscene.updates = Cutscene.updates + 1
    print("cutscene: DramaEvent_Update " .. kind .. " " .. Cutscene.updates)
    if Cutscene.updates == TRAP_FRAMES then
        event:Finish()
    end
end

function DramaEvent_Release(data, kind, identity, event)
    print("cutscene: DramaEvent_Release " .. kind .. " in " .. identity)
end

function Drama_Finish(identity, drama)
    print("cutscene: Drama_Finish " .. identity)
    drama:ReleaseResource()
end

-- Loads the template (a new copy, active): its drama player calls "Drama_Init" at once.
function Cutscene.Start()
    local drama = Resources.Load("cutscene/demo_cutscene")
    if drama == nil then
        print("cutscene: the template cutscene/demo_cutscene is missing")
        return
    end
    Cutscene.Stage(drama)
end

-- Places the greeting: found by its path under the cutscene, moved and turned, then seen through a
-- camera looking at it, with the tint of its material.
function Cutscene.Stage(drama)
    local greeting = drama:FindChild("Trap/Greeting")
    if greeting == nil then
        print("cutscene: no Trap/Greeting under " .. drama:get_name())
        return
    end
    greeting:set_position({x = 1, y = 2, z = 3})
    greeting.transform:Rotate({x = 0, y = 90, z = 0}, 1)
    local x, y, z = greeting:GetPosXYZ()
    print(string.format("cutscene: Greeting at %.2f %.2f %.2f, turned %.1f", x, y, z, greeting:get_eulerAngles().y))
    local eye = GameObject.GameObject("CutsceneCamera")
    eye:set_position({x = 1, y = 2, z = -7})
    local camera = eye:AddComponent("Camera")
    -- The eye only measures the screen point: it draws below the UI camera (depth 0).
    camera:set_depth(-1)
    local sx, sy, sz = camera:WorldToScreenPointXYZ({x = x, y = y, z = z})
    print(string.format("cutscene: Greeting on screen at %.1f %.1f, %.1f ahead", sx, sy, sz))
    local tint = Material.Material(nil)
    tint:set_color(Color.Color(1, 0.5, 0.25))
    print("cutscene: Greeting tint " .. tint:get_color():ToString())
end

return Cutscene
