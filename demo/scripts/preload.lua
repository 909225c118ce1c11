-- The demo game's preload: loads the game's globals, then hands the client a function that it
-- calls once per frame until the preload is done. The demo takes three frames.
require "Game"

local steps = 0
return function()
    steps = steps + 1
    print("preload step " .. steps)
    return steps >= 3
end
