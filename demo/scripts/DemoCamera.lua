-- The demo's camera: the follow camera's pose set and read back through the main camera, a quick
-- recovery, and the cinematic bloom on the main camera switched on with changed settings written back.

local DemoCamera = {}

local function numbers(...)
    local out = {}
    for i = 1, select("#", ...) do out[i] = string.format("%g", (select(i, ...))) end
    return table.concat(out, " ")
end

function DemoCamera.Start()
    local ctrl = MainCamera.get_CamCtrl()
    if ctrl == nil then
        print("demo camera: no main camera")
        return
    end
    ctrl:SetCameraParam(8, 30, 20, 0, true)
    print("demo camera: param " .. numbers(MainCamera.GetCameraParam()))
    ctrl:QuickRecoverCam(250)
    print("demo camera: quick recover 250 ms, destination distance " .. numbers(ctrl:GetDestDist()))

    local camera = Camera.get_main()
    if camera == nil then
        local go = GameObject.GameObject("Main Camera")
        go:set_tag("MainCamera")
        camera = go:AddComponent("Camera")
        -- Below the UI camera (depth 0), as a scene's main camera sits, so the panels draw on top.
        camera:set_depth(-1)
    end
    local bloom = camera:get_gameObject():AddComponent("PimbrelBloom")
    local settings = bloom:get_currentSettings()
    settings:set_enableBloom(true)
    settings:set_bloomIntensity(3)
    settings:set_sunIntensity(1.5)
    bloom:set_currentSettings(settings)
    bloom:set_enabled(true)
    local back = bloom:get_currentSettings()
    print("demo camera: bloom " .. tostring(back:get_enableBloom()) .. ", intensity " ..
          numbers(back:get_bloomIntensity()) .. ", sun " .. numbers(back:get_sunIntensity()) .. ", default " ..
          numbers(Settings.get_defaultSettings():get_bloomIntensity()))
end

return DemoCamera
