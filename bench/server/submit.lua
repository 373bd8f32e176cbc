-- wrk script: sends the addresses of a file (one per line) in turn, each once;
-- the file is the script's argument.
local paths = {}
local next_path = 0

function init(args)
  for line in io.lines(args[1]) do
    paths[#paths + 1] = line
  end
end

function request()
  next_path = next_path + 1
  if next_path > #paths then
    -- Out of new requests: what follows would be repeats, not submissions.
    next_path = 1
    io.stderr:write("submit.lua: the addresses ran out; make the file longer\n")
  end
  return wrk.format("GET", paths[next_path])
end
