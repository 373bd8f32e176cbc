-- wrk script: replays the paths of BENCH_PATHS (one a line, each thread its own
-- share, so no path is sent twice) or the command line's path, and prints
-- "RESULT requests_per_second p99_milliseconds non_2xx_answers count".
local paths = {}
local file = os.getenv("BENCH_PATHS")
if file and file ~= "" then
  for line in io.lines(file) do paths[#paths + 1] = line end
end

local threads = {}
local thread_count = tonumber(os.getenv("BENCH_THREADS") or "1")
local next_id = 0
function setup(thread)
  thread:set("tid", next_id)
  next_id = next_id + 1
  table.insert(threads, thread)
end

local sent = 0
function request()
  if #paths == 0 then return wrk.format("GET") end
  local index = (tid + sent * thread_count) % #paths + 1
  sent = sent + 1
  return wrk.format("GET", paths[index])
end

function done(summary, latency, requests)
  io.write(string.format("RESULT %.1f %.3f %d %d\n",
    summary.requests / (summary.duration / 1e6), latency:percentile(99) / 1000,
    summary.errors.status, summary.requests))
end
