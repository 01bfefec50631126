// The object context of a public call: one activity per outermost public call, the votes cast
// on it, and the one transaction that every connection opened inside it joins.
//
// Contract between layers: host/ owns the activity and decides the outcome; ado/ providers
// enlist a TransactionResource per database they open inside a transactional activity and reuse
// it for every later connection to the same database in that activity.
#ifndef VELMORA_HOST_OBJECT_CONTEXT_H_
#define VELMORA_HOST_OBJECT_CONTEXT_H_

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {
class Object;
}

namespace velmora::host {

// How a class takes part in transactions, as its type library declares it.
enum class TransactionAttribute { kRequired, kSupported, kNotSupported };

// Something that commits or rolls back with the activity: an open database session.
class TransactionResource {
 public:
  virtual ~TransactionResource() = default;
  // Makes the work permanent; throws ComError when the database refuses.
  virtual void Commit() = 0;
  virtual void Rollback() noexcept = 0;
};

enum class Vote { kNone, kComplete, kAbort };

class Activity {
 public:
  // The activity of the public call running on this thread, or nullptr outside any call.
  static Activity* Current();

  bool Transactional() const { return transactional_; }
  void SetComplete() { vote_ = Vote::kComplete; }
  void SetAbort() { vote_ = Vote::kAbort; }
  Vote LastVote() const { return vote_; }

  // Enlisted resources, by a key that the provider chooses (for example the database path).
  std::shared_ptr<TransactionResource> FindResource(std::string_view key) const;
  // Joins `resource` to the activity's transaction. Only a transactional activity takes
  // resources: on any other, std::logic_error (the provider must check Transactional() first).
  void Enlist(std::string key, std::shared_ptr<TransactionResource> resource);

  // Creates an object by ProgID through the registry; its public calls run inside this
  // activity (they find it as Current()). Throws ComError 429 when the class cannot be created.
  std::shared_ptr<Object> CreateInstance(std::string_view progid);

  // Per-activity values that a layer keeps for the length of the call (the report bridge's
  // journal position, a provider's cache); looked up by key, created by the caller.
  std::shared_ptr<void> FindItem(std::string_view key) const;
  void SetItem(std::string key, std::shared_ptr<void> item);

  explicit Activity(bool transactional) : transactional_(transactional) {}

 private:
  friend class CallScope;
  bool transactional_;
  Vote vote_ = Vote::kNone;
  std::vector<std::pair<std::string, std::shared_ptr<TransactionResource>>> resources_;
  std::vector<std::pair<std::string, std::shared_ptr<void>>> items_;
};

// Outcome when the outermost call ends:
//   normal return: the last vote decides (no vote commits);
//   an error escapes: everything rolls back, whatever the votes, unless the call was opened
//   with kKeepVotesOnError (the one method whose handler votes SetComplete on purpose).
enum class ErrorOutcome { kRollBack, kKeepVotesOnError };

// What the last outermost call on this thread did with its transaction.
enum class Outcome { kNone, kCommitted, kRolledBack };
Outcome LastCallOutcome();
// "committed", "rolled back" or "none" (nothing was enlisted, or no call has ended yet).
std::string_view OutcomeText(Outcome outcome);
// Forgets the recorded outcome (kNone), before a new call whose outcome is to be shown.
void ResetLastCallOutcome();

// RAII scope that every public method opens first. Nested scopes on the same thread share the
// outermost one's activity, with two exceptions that start an activity of their own for the
// length of the nested call: a kNotSupported class called inside a transactional activity runs
// outside the transaction, and a kRequired class called inside a non-transactional activity gets
// a transaction of its own. An outermost kSupported call runs without a transaction; inside a
// caller's transaction it joins it.
// The scope that started an activity ends it: call Finish() on the normal path (it commits and
// may throw ComError); if the scope is destroyed without Finish() (an exception is escaping), it
// rolls back (or follows the votes for kKeepVotesOnError) and never throws.
class CallScope {
 public:
  CallScope(TransactionAttribute attribute, ErrorOutcome on_error = ErrorOutcome::kRollBack);
  ~CallScope();
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

  Activity& activity();
  // True for the scope that started its activity (and so decides its outcome).
  bool Outermost() const { return outermost_; }
  void Finish();

 private:
  std::shared_ptr<Activity> activity_;
  std::shared_ptr<Activity> previous_;
  bool outermost_ = false;
  bool finished_ = false;
  ErrorOutcome on_error_;
};

}  // namespace velmora::host

#endif  // VELMORA_HOST_OBJECT_CONTEXT_H_
