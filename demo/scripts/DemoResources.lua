-- The version of the demo's resources as the scripts know it. The demo's resource patch
-- (demo/patch) replaces this file, so a patched client logs the version the patch brought.
local resources = { version = 1, note = "as installed" }
print("Demo resources: version " .. resources.version .. " (" .. resources.note .. ")")
return resources
