/*
 * Runs coroutines that suspend on waits. Each wait files its sequence's id under the next frame,
 * the end of the frame, or a deadline on the game or real clock. ResumeTimed and ResumeEndOfFrame
 * later pass those ids to Resume, which ignores ones no longer in running_, so a stopped sequence
 * need not be removed from the queues.
 */
#include "platform/core/sequence.h"

namespace sr {

void WaitSeconds::await_suspend(Sequence::Handle handle) const {
  Sequencer& s = *handle.promise().sequencer;
  const Nanos wait = SecondsToNanos(seconds);
  // Queued on the clock, a zero wait would be due at once, and ResumeTimed could resume it without
  // end in one call.
  if (wait == 0) {
    s.nextFrame_.push_back(handle.promise().id);
    return;
  }
  s.gameClock_.push({s.time_.clockNanos() + wait, s.nextOrder_++, handle.promise().id});
}

void WaitRealSeconds::await_suspend(Sequence::Handle handle) const {
  Sequencer& s = *handle.promise().sequencer;
  const Nanos wait = SecondsToNanos(seconds);
  if (wait == 0) {
    s.nextFrame_.push_back(handle.promise().id);
    return;
  }
  s.realClock_.push({s.time_.realNanos() + wait, s.nextOrder_++, handle.promise().id});
}

void WaitEndOfFrame::await_suspend(Sequence::Handle handle) const {
  handle.promise().sequencer->endOfFrame_.push_back(handle.promise().id);
}

void WaitNextFrame::await_suspend(Sequence::Handle handle) const {
  handle.promise().sequencer->nextFrame_.push_back(handle.promise().id);
}

Sequencer::~Sequencer() {
  for (auto& [id, entry] : running_) entry.handle.destroy();
}

SequenceId Sequencer::Start(Component& owner, Sequence sequence) {
  Sequence::Handle handle = sequence.Release();
  if (!handle) return 0;
  const SequenceId id = nextId_++;
  handle.promise().sequencer = this;
  handle.promise().id = id;
  // Registered first, because Resume looks the id up; it then runs the body to its first wait
  // before Start returns.
  running_.emplace(id, Entry{handle, &owner});
  Resume(id);
  return id;
}

void Sequencer::Resume(SequenceId id) {
  const auto it = running_.find(id);
  if (it == running_.end()) return;  // stopped while it waited
  Sequence::Handle handle = it->second.handle;
  handle.promise().running = true;
  handle.resume();
  handle.promise().running = false;
  if (handle.done() || handle.promise().cancelled) Finish(id, handle);
}

void Sequencer::Finish(SequenceId id, Sequence::Handle handle) {
  // Erased before the frame is destroyed, so a Stop of this id from a destructor in it finds
  // nothing to destroy twice.
  running_.erase(id);
  handle.destroy();
}

void Sequencer::Stop(SequenceId id) {
  const auto it = running_.find(id);
  if (it == running_.end()) return;
  Sequence::Handle handle = it->second.handle;
  if (handle.promise().running) {
    handle.promise().cancelled = true;  // it is on the stack: finish it when it suspends
    return;
  }
  Finish(id, handle);
}

void Sequencer::StopAllOf(const Component& owner) {
  // Runs for every component switched off or destroyed; the buffer is kept between calls so
  // that none of them allocates.
  stopping_.clear();
  for (const auto& [id, entry] : running_)
    if (entry.owner == &owner) stopping_.push_back(id);
  // Stop can erase from running_, so it is not called inside the loop above.
  for (const SequenceId id : stopping_) Stop(id);
}

void Sequencer::ResumeTimed() {
  swap_.clear();
  // Waits queued by the resumed sequences land in the emptied list and hold until the next call.
  swap_.swap(nextFrame_);
  for (const SequenceId id : swap_) Resume(id);
  // A wait issued while resuming ends at a later time, so these loops cannot run forever.
  while (!gameClock_.empty() && gameClock_.top().at <= time_.clockNanos()) {
    const SequenceId id = gameClock_.top().id;
    // Popped before resuming, as the sequence may push a new wait onto this queue.
    gameClock_.pop();
    Resume(id);
  }
  while (!realClock_.empty() && realClock_.top().at <= time_.realNanos()) {
    const SequenceId id = realClock_.top().id;
    realClock_.pop();
    Resume(id);
  }
}

void Sequencer::ResumeEndOfFrame() {
  swap_.clear();
  swap_.swap(endOfFrame_);
  for (const SequenceId id : swap_) Resume(id);
}

}  // namespace sr
