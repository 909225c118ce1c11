-- The demo's device readings: where the application keeps its data, the screen's size and the
-- frame the game starts at, read through the engine's application, screen and time classes.

local device = {}

function device.Start()
    print("demo device: persistent data path " .. Application.get_persistentDataPath())
    print(string.format("demo device: screen %dx%d", Screen.get_width(), Screen.get_height()))
    print("demo device: frame count " .. Time.get_frameCount())
end

return device
