-- The version of the demo's resources as the scripts know it: this copy comes with the demo's
-- resource patch (version 2), which replaces the scripts' pack.
local resources = { version = 2, note = "patched by the resource update" }
print("Demo resources: version " .. resources.version .. " (" .. resources.note .. ")")
return resources
