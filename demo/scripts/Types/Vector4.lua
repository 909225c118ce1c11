-- Four-component vectors as script tables, tagged "Vector4" for the bridge.
local Vector4 = { __wlua_sp_type = "Vector4" }
Vector4.__index = Vector4

function Vector4.New(x, y, z, w)
    return setmetatable({ x = x or 0, y = y or 0, z = z or 0, w = w or 0 }, Vector4)
end

function Vector4.__eq(a, b) return a.x == b.x and a.y == b.y and a.z == b.z and a.w == b.w end
function Vector4.__tostring(v) return "(" .. v.x .. ", " .. v.y .. ", " .. v.z .. ", " .. v.w .. ")" end

function _Vector4Ctor_(x, y, z, w) return Vector4.New(x, y, z, w) end

return Vector4
