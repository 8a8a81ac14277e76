// One frame of a scene with 100 components and 50 waiting sequences, one store write, and
// a frame's retry of the store while another program holds the save.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/time/time.h"

namespace {

// Measures two costs of the engine: a frame over many small components, and the store's writes.
// For the frame, fifty tickers do a little arithmetic in the physics and frame calls while fifty
// waiters each keep one sequence suspended. The store benchmarks work on a real SQLite file in
// /tmp, named by process id so that parallel runs do not share it, and delete it afterwards.
class Ticker : public eng::Component {
 public:
  std::string_view class_name() const override { return "Ticker"; }
  void on_physics_step() override { x += 1.0f; }
  void on_frame() override { object().local_position.x = x * 1e-3f; }
  float x = 0.0f;
};

class Waiter : public eng::Component {
 public:
  std::string_view class_name() const override { return "Waiter"; }
  void on_start() override { start_sequence("wait", forever()); }
  eng::Sequence forever() {
    // The loop keeps the sequence from ending: at 1/60 s a frame, a wait lasts about 60,000
    // frames, then the next begins.
    for (;;) co_await eng::wait(1000.0);
  }
};

void BM_FrameWith100ComponentsAnd50Sequences(benchmark::State& state) {
  eng::Engine engine;
  engine.register_scene(0, "Bench", [](eng::Scene& s) {
    for (int i = 0; i < 50; ++i) s.create(std::string("t").append(std::to_string(i))).add<Ticker>();
    for (int i = 0; i < 50; ++i) s.create(std::string("w").append(std::to_string(i))).add<Waiter>();
  });
  engine.load_now(0);
  // Start-ups come with the first frame, so it runs untimed.
  engine.frame(1.0 / 60.0);
  for (auto _ : state) engine.frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWith100ComponentsAnd50Sequences);

void BM_StoreWrite(benchmark::State& state) {
  const std::string path = "/tmp/ringbots-bench-" + std::to_string(getpid()) + ".sqlite3";
  {
    eng::Log log;
    auto store = eng::open_sqlite_store(path, log);
    int v = 0;
    // The value changes with every write, so none repeats what is already stored.
    for (auto _ : state) store->set_int("LevelCashPref", ++v);
  }
  for (const char* s : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(path + s);
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond);

// What a frame pays while another program holds the save: one failed try.
void BM_StoreRetryWhileBusy(benchmark::State& state) {
  const std::string path = "/tmp/ringbots-bench-busy-" + std::to_string(getpid()) + ".sqlite3";
  {
    eng::Log log;
    auto store = eng::open_sqlite_store(path, log);
    store->set_int("LevelCashPref", 1);
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    // Takes SQLite's write lock on a second connection, before the next set_int, so that value
    // stays pending and every timed commit_pending fails.
    sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    store->set_int("LevelCashPref", 2);
    for (auto _ : state) store->commit_pending();
    // Frees the save before the store is destroyed at the end of this block; the files are removed
    // only after that.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  for (const char* s : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(path + s);
}
BENCHMARK(BM_StoreRetryWhileBusy)->Unit(benchmark::kMicrosecond);

}  // namespace
