#include "engine/core/FileWriteQueue.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace zoomix {
namespace {

struct Job {
  std::string path;
  std::string text;
  bool keepBackup = false;
  std::vector<FileWriteQueue::Done> done;  // more than one when a later write took an earlier one's place
};

struct Finished {
  FileWriteResult result;
  std::vector<FileWriteQueue::Done> done;
};

struct QueueState {
  std::mutex mutex;
  std::condition_variable wake;     // the writer: a job is waiting
  std::condition_variable drained;  // Flush: nothing waits and nothing is being written
  std::deque<Job> jobs;
  bool writing = false;
  std::string writingPath;  // the path of the write being made
  bool writerStarted = false;
  std::thread::id writer;
  std::vector<Finished> finished;  // results whose `done` have not run yet
  std::atomic<int> outstanding{0};  // jobs queued or being written
};

QueueState& State() {
  static auto* state = new QueueState();  // never destroyed: the writer may outlive static teardown
  return *state;
}

FileWriteResult Write(const Job& job) {
  FileWriteResult r;
  r.ok = Files::WriteAtomically(job.path, job.text, job.keepBackup, &r.error, &r.backupError);
  return r;
}

void RunFinished() {
  std::vector<Finished> batch;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    batch.swap(State().finished);
  }
  for (Finished& f : batch) {
    for (FileWriteQueue::Done& done : f.done) {
      if (!done) continue;
      try {
        done(f.result);
      } catch (const std::exception& e) {
        Log::Write(LogType::Exception, std::string("a file write's completion threw: ") + e.what());
      }
    }
  }
}

// Called with the lock held: keeps the result for the next RunFinished.
void KeepFinished(FileWriteResult result, std::vector<FileWriteQueue::Done> done) {
  State().finished.push_back(Finished{std::move(result), std::move(done)});
}

// Each result posts its own frame step (the first to run hands over all that finished): a step
// the engine throws away at a reset then keeps no result waiting.
void PostReport() { MainThreadQueue::Post(RunFinished); }

[[maybe_unused]] void WriterLoop() {
  QueueState& s = State();
  std::unique_lock<std::mutex> lock(s.mutex);
  for (;;) {
    s.wake.wait(lock, [&s] { return !s.jobs.empty(); });
    Job job = std::move(s.jobs.front());
    s.jobs.pop_front();
    s.writing = true;
    s.writingPath = job.path;
    lock.unlock();
    FileWriteResult result = Write(job);
    lock.lock();
    s.writing = false;
    KeepFinished(std::move(result), std::move(job.done));
    s.outstanding.fetch_sub(1);
    s.drained.notify_all();
    lock.unlock();
    PostReport();
    lock.lock();
  }
}

}  // namespace

void FileWriteQueue::WriteAtomically(const std::string& path, std::string text, bool keepBackup, Done done) {
  QueueState& s = State();
  MainThreadQueue::Attach();
#ifdef __EMSCRIPTEN__
  Job job{path, std::move(text), keepBackup, {}};
  job.done.push_back(std::move(done));
  FileWriteResult result = Write(job);
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    KeepFinished(std::move(result), std::move(job.done));
  }
  PostReport();
#else
  std::unique_lock<std::mutex> lock(s.mutex);
  Job job{path, std::move(text), keepBackup, {}};
  // A waiting write of the same path is dropped, and this one goes to the back: the files then
  // reach the disk in the order of their last writes, so "this file before that one" still holds.
  const auto same = std::find_if(s.jobs.begin(), s.jobs.end(), [&path](const Job& j) { return j.path == path; });
  if (same != s.jobs.end()) {
    job.keepBackup = job.keepBackup || same->keepBackup;
    job.done = std::move(same->done);
    s.jobs.erase(same);
  } else {
    s.outstanding.fetch_add(1);
  }
  job.done.push_back(std::move(done));
  s.jobs.push_back(std::move(job));
  if (!s.writerStarted) {
    try {
      std::thread writer(WriterLoop);
      s.writer = writer.get_id();
      writer.detach();
      s.writerStarted = true;
    } catch (const std::system_error& e) {
      // No thread to be had: this write is made here and now, and the next one tries again.
      Job now = std::move(s.jobs.back());
      s.jobs.pop_back();
      s.outstanding.fetch_sub(1);
      lock.unlock();
      Log::Warning(std::string("file writes: no writer thread (") + e.what() + "); writing in the frame");
      FileWriteResult result = Write(now);
      lock.lock();
      KeepFinished(std::move(result), std::move(now.done));
      lock.unlock();
      PostReport();
      return;
    }
  }
  s.wake.notify_one();
#endif
}

void FileWriteQueue::Flush() {
  QueueState& s = State();
  if (s.outstanding.load() == 0) return;
  std::unique_lock<std::mutex> lock(s.mutex);
  if (std::this_thread::get_id() == s.writer) return;
  s.drained.wait(lock, [&s] { return s.jobs.empty() && !s.writing; });
}

void FileWriteQueue::FlushWritesOf(const std::string& path) {
  QueueState& s = State();
  if (s.outstanding.load() == 0) return;
  std::unique_lock<std::mutex> lock(s.mutex);
  if (std::this_thread::get_id() == s.writer) return;
  // The file itself or one named after it (its backup, a temporary, a copy set aside).
  const auto touches = [&path](const std::string& written) { return path.compare(0, written.size(), written) == 0; };
  s.drained.wait(lock, [&] {
    if (s.writing && touches(s.writingPath)) return false;
    return std::none_of(s.jobs.begin(), s.jobs.end(), [&](const Job& j) { return touches(j.path); });
  });
}

void FileWriteQueue::FlushAndReport() {
  Flush();
  RunFinished();
}

bool FileWriteQueue::idle() { return State().outstanding.load() == 0; }

}  // namespace zoomix
