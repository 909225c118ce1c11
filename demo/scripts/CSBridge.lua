-- The script side of the class bindings: the error sentinel and csstripParam that turn a bound
-- function's two-result error into a script error, the four factories that createcstable uses to
-- build the lookups of objects and of class globals, and FormatFunctionInfo for error reports.
-- Runs before the bindings are registered.

-- The sentinel a bound function returns first when it failed; the message follows it.
_wluaerror_t_ = setmetatable({}, { __tostring = function() return "_wluaerror_t_" end })

-- Passes all results of a bound function on, or raises its failure as a script error that names
-- the bound function and the script position it was called from (the host side marks both on the
-- sentinel): "Game.lua:12: GameObject.Find: <message>".
function csstripParam(...)
    if select('#', ...) >= 1 and (...) == _wluaerror_t_ then
        local func = rawget(_wluaerror_t_, "func")
        local where = rawget(_wluaerror_t_, "where") or ""
        local message = tostring((select(2, ...)))
        error(where .. (func and func .. ": " or "") .. message, 0)
    end
    return ...
end

-- Object lookups. mt is the class table (functions, with the bases behind its metatable), cst the
-- object metatable. A method is found by its name; a property through its "get_" function.
function cs_index(mt, cst)
    return function(obj, key)
        local value = mt[key]
        if value ~= nil or type(key) ~= "string" then
            return value
        end
        local getter = mt["get_" .. key]
        if getter ~= nil then
            return getter(obj)
        end
        return nil
    end
end

function cs_newindex(mt, cst)
    return function(obj, key, value)
        local setter = type(key) == "string" and mt["set_" .. key] or nil
        if setter == nil then
            error("property " .. tostring(key) .. " cannot be set on " .. tostring(cst.name), 2)
        end
        setter(obj, value)
    end
end

-- Lookups on the class global itself: static functions by name, static properties through their
-- "get_" and "set_" functions (called without an object).
function csmt_index(mt, cst)
    return function(t, key)
        local value = mt[key]
        if value ~= nil or type(key) ~= "string" then
            return value
        end
        local getter = mt["get_" .. key]
        if getter ~= nil then
            return getter()
        end
        return nil
    end
end

function csmt_newindex(mt, cst)
    return function(t, key, value)
        local setter = type(key) == "string" and mt["set_" .. key] or nil
        if setter == nil then
            error("static property " .. tostring(key) .. " cannot be set on " .. tostring(cst.name), 2)
        end
        setter(value)
    end
end

-- "source:line" of a script function, "[C]" for a native one.
function FormatFunctionInfo(f)
    local info = debug.getinfo(f, "S")
    if info == nil then
        return tostring(f)
    end
    if info.what == "C" then
        return "[C] " .. tostring(f)
    end
    return info.short_src .. ":" .. tostring(info.linedefined)
end
