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
    end
end

return Cutscene
