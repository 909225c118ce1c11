-- The script side of the class bindings: the error sentinel and csstripParam that turn a bound
-- function's two-result error into a script error, the four factories that createcstable uses to
-- build the lookups of objects and of class globals, and FormatFunctionInfo for error reports.
-- Runs before the bindings are registered.

-- The sentinel a bound function returns first when it failed; the message follows it. It notes this
-- chunk's source, so the host names the script line that called into the helpers below, not theirs.
_wluaerror_t_ = setmetatable({}, { __tostring = function() return "_wluaerror_t_" end })
rawset(_wluaerror_t_, "helpers", debug.getinfo(1, "S").source)

-- Passes all results of a bound function on, or raises its failure as a script error that names
-- the bound function and the script position it was called from (the host side marks both on the
-- sentinel): "Game.lua:12: GameObject.Find: <message>". The first result is read into a local (nil
-- when there is none), so the common path calls no function.
local function FailureText(message)
    local func = rawget(_wluaerror_t_, "func")
    local where = rawget(_wluaerror_t_, "where") or ""
    return where .. (func and func .. ": " or "") .. tostring(message)
end

function csstripParam(...)
    local first = ...
    if first == _wluaerror_t_ then
        error(FailureText((select(2, ...))), 0)
    end
    return ...
end
-- The host's native form of the same, where it gives one (every stub's call ends in it), raising a
-- failure the same way.
if type(cs_nativestrip) == "function" then
    csstripParam = cs_nativestrip(function(message)
        error(FailureText(message), 0)
    end)
end
local stripParam = csstripParam

-- The name of each class table's function table ("Calc_" for the class Calc), noted by cs_index, so
-- that a property read can call the wrapper its stub would call.
local functionTableNames = setmetatable({}, { __mode = "k" })

-- Finds `name` in the class table or behind it (the bases' tables, linked through their
-- metatables' __index). Besides the value, answers the function table and the wrapper's name when
-- the value is the binder's own stub, "return _G.csstripParam(<table>.<name>_(...))".
local function findAccessor(mt, name)
    local level = mt
    while true do
        local value = rawget(level, name)
        if value ~= nil then
            local tableName = functionTableNames[level]
            if tableName ~= nil and type(value) == "function" then
                local info = debug.getinfo(value, "S")
                if info ~= nil and info.source == "return _G.csstripParam(" .. tableName .. "." .. name .. "_(...))" then
                    return value, tableName, name .. "_"
                end
            end
            return value
        end
        local meta = getmetatable(level)
        local index = type(meta) == "table" and rawget(meta, "__index") or nil
        if type(index) ~= "table" then
            return mt[name] -- a lookup of another shape: its plain result
        end
        level = index
    end
end

-- Raises the failure of a wrapper that a property read called itself: called from there, the wrapper
-- has no stub frame to name it, so it is named as its stub would name it.
local function raiseAccessorFailure(accessor, message)
    rawset(_wluaerror_t_, "func", accessor[3])
    error(FailureText(message), 0)
end

-- Object lookups. mt is the class table (functions, with the bases behind its metatable), cst the
-- object metatable. A method is found by its name; a property through its "get_" function. Each
-- class's lookup remembers what it found by name on the first lookup, a method or a property's getter
-- (the class tables are complete once registered), so a later one builds no name and searches no
-- table chain. Where the
-- getter is the binder's stub and csstripParam is still this file's own, the read calls the stub's
-- wrapper from its function table itself and raises its failure as csstripParam would (a failure is
-- the sentinel followed by its message; a value alone is never taken for one).
function cs_index(mt, cst)
    if type(cst.name) == "string" then
        functionTableNames[mt] = cst.name .. "_"
    end
    -- accessors[key] is what a stub read calls: { function table, wrapper name, bound name }. The
    -- host's native front keeps methods there too (the functions themselves), which this skips.
    local methods, getters, accessors = {}, {}, {}
    local function lookup(obj, key)
        local accessor = accessors[key]
        if type(accessor) == "table" and csstripParam == stripParam then
            local value, message = accessor[1][accessor[2]](obj)
            if message ~= nil and value == _wluaerror_t_ then
                raiseAccessorFailure(accessor, message)
            end
            return value
        end
        local method = methods[key]
        if method ~= nil then
            return method
        end
        local getter = getters[key]
        if getter ~= nil then
            return getter(obj)
        end
        local value = mt[key]
        if value ~= nil then
            methods[key] = value
            return value
        end
        if type(key) ~= "string" then
            return nil
        end
        local tableName, wrapperName
        getter, tableName, wrapperName = findAccessor(mt, "get_" .. key)
        if getter ~= nil then
            getters[key] = getter
            if tableName ~= nil and type(_G[tableName]) == "table" then
                accessors[key] = { _G[tableName], wrapperName, tableName:sub(1, -2) .. "." .. wrapperName:sub(1, -2) }
            end
            return getter(obj)
        end
        return nil
    end
    -- The host's native front answers the cached reads without entering this lookup.
    if type(cs_cachedindex) == "function" then
        return cs_cachedindex(lookup, accessors, methods, stripParam, raiseAccessorFailure)
    end
    return lookup
end

-- A property write through its "set_" function. Each class's writer remembers, by name, the setter
-- that is the binder's stub (as the lookup does its getters), so the host's native front can call the
-- stub's wrapper itself on a later write of that name, while csstripParam is still this file's own,
-- and raise its failure as csstripParam would. `level` is where the refusal of an unknown property
-- points (the writer's caller; the native front, calling it, gives the level of its own caller).
function cs_newindex(mt, cst)
    local setters = {}
    local function assign(obj, key, value, level)
        local setter = type(key) == "string" and mt["set_" .. key] or nil
        if setter == nil then
            error("property " .. tostring(key) .. " cannot be set on " .. tostring(cst.name), level or 2)
        end
        if setters[key] == nil then
            local found, tableName, wrapperName = findAccessor(mt, "set_" .. key)
            if found == setter and tableName ~= nil and type(_G[tableName]) == "table" then
                setters[key] = { _G[tableName], wrapperName, tableName:sub(1, -2) .. "." .. wrapperName:sub(1, -2) }
            else
                setters[key] = false
            end
        end
        setter(obj, value)
    end
    -- The host's native front answers the writes of remembered setters without entering this writer.
    if type(cs_cachednewindex) == "function" then
        return cs_cachednewindex(assign, setters, stripParam, raiseAccessorFailure)
    end
    return assign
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
