-- Three-component vectors as script tables, tagged "Vector3" for the bridge.
local Vector3 = { __wlua_sp_type = "Vector3" }
Vector3.__index = Vector3

function Vector3.New(x, y, z)
    return setmetatable({ x = x or 0, y = y or 0, z = z or 0 }, Vector3)
end

function Vector3.__add(a, b) return Vector3.New(a.x + b.x, a.y + b.y, a.z + b.z) end
function Vector3.__sub(a, b) return Vector3.New(a.x - b.x, a.y - b.y, a.z - b.z) end
function Vector3.__eq(a, b) return a.x == b.x and a.y == b.y and a.z == b.z end
function Vector3.__tostring(v) return "(" .. v.x .. ", " .. v.y .. ", " .. v.z .. ")" end
function Vector3:Magnitude() return math.sqrt(self.x * self.x + self.y * self.y + self.z * self.z) end

-- The constructor the bridge calls to hand a host vector to the scripts.
function _Vector3Ctor_(x, y, z) return Vector3.New(x, y, z) end

-- Four-component vectors reach the scripts through the same module family.
require 'Types.Vector4'

return Vector3
