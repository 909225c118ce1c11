-- Two-component vectors as script tables, tagged "Vector2" for the bridge.
local Vector2 = { __wlua_sp_type = "Vector2" }
Vector2.__index = Vector2

function Vector2.New(x, y)
    return setmetatable({ x = x or 0, y = y or 0 }, Vector2)
end

function Vector2.__add(a, b) return Vector2.New(a.x + b.x, a.y + b.y) end
function Vector2.__sub(a, b) return Vector2.New(a.x - b.x, a.y - b.y) end
function Vector2.__eq(a, b) return a.x == b.x and a.y == b.y end
function Vector2.__tostring(v) return "(" .. v.x .. ", " .. v.y .. ")" end

function _Vector2Ctor_(x, y) return Vector2.New(x, y) end

return Vector2
