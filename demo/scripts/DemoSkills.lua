-- The demo's skills, effects and sounds from the scripts: a skill and its first perform read from
-- the skill tables, an effect requested from the effect pool and a sound from the sound pool.
-- The demo ships no effect or sound assets, so the pools answer for a path whose asset is missing:
-- the log shows what they handed out.

local DemoSkills = {}

function DemoSkills.Start()
    local manager = ECSkillManager.Create()
    local ok, loaded = pcall(manager.Init, manager)
    if not ok or not loaded then
        print("demo skills: the skill tables did not load: " .. tostring(loaded))
        return
    end
    local skill = manager:GetSkill(1001)
    local min, max = skill:GetDistanceRange()
    print(string.format("demo skills: skill %d %s, %d performs, range %g to %g", skill:GetID(), skill:GetName(),
                        skill:get_PerformCount(), min, max))
    local perform = skill:GetPerform(0)
    print(string.format("demo skills: first perform %d, %.1f s, animation %s, next %d", perform:get_id(),
                        perform:get_ttl(), perform:get_anm_name(), skill:GetNextPerform(perform:get_id()):get_id()))

    local fx = FxCacheMan.get_Instance():RequestFx("fx/demo_slash", 10)
    if fx ~= nil then
        fx:Play(1)
        print("demo effect: fx/demo_slash handed out, playing " .. tostring(fx:IsPlaying()))
    else
        print("demo effect: fx/demo_slash refused")
    end

    local pool = SoundCacheMan.get_Instance()
    pool:SetVolumeMaxCount("sfx", 4)
    local sound = pool:RequestSound("sound/demo_hit", "sfx", 128, 0, 0, 2)
    if sound ~= nil then
        sound:Play(0, false, function(natural) print("demo sound: sound/demo_hit ended, natural " .. tostring(natural)) end)
        print("demo sound: sound/demo_hit handed out, playing " .. tostring(sound:get_IsPlaying()))
    else
        print("demo sound: sound/demo_hit refused")
    end
end

return DemoSkills
