-- Rectangles as script tables, tagged "Rect" for the bridge.
local Rect = { __wlua_sp_type = "Rect" }
Rect.__index = Rect

function Rect.New(x, y, width, height)
    return setmetatable({ x = x or 0, y = y or 0, width = width or 0, height = height or 0 }, Rect)
end

function Rect.__eq(a, b) return a.x == b.x and a.y == b.y and a.width == b.width and a.height == b.height end
function Rect.__tostring(r) return "(x:" .. r.x .. ", y:" .. r.y .. ", width:" .. r.width .. ", height:" .. r.height .. ")" end
function Rect:Contains(px, py) return px >= self.x and px < self.x + self.width and py >= self.y and py < self.y + self.height end

function _RectCtor_(x, y, width, height) return Rect.New(x, y, width, height) end

return Rect
