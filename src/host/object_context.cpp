#include "host/object_context.h"

#include <stdexcept>

#include "host/dry_run.h"

#include "velmora/com_error.h"
#include "velmora/registry.h"

namespace velmora::host {

namespace {

thread_local std::shared_ptr<Activity> current_activity;
thread_local Outcome last_outcome = Outcome::kNone;

// Only a class that requires a transaction starts one; a class that supports transactions runs
// without one unless its caller has one.
bool StartsTransactional(TransactionAttribute attribute) { return attribute == TransactionAttribute::kRequired; }

// Whether a call of `attribute` can run inside `activity` or needs one of its own.
bool Shares(const Activity& activity, TransactionAttribute attribute) {
  switch (attribute) {
    case TransactionAttribute::kRequired:
      return activity.Transactional();
    case TransactionAttribute::kSupported:
      return true;
    case TransactionAttribute::kNotSupported:
      return !activity.Transactional();
  }
  return true;
}

}  // namespace

Activity* Activity::Current() { return current_activity.get(); }

std::shared_ptr<TransactionResource> Activity::FindResource(std::string_view key) const {
  for (const auto& [name, resource] : resources_) {
    if (name == key) return resource;
  }
  return nullptr;
}

void Activity::Enlist(std::string key, std::shared_ptr<TransactionResource> resource) {
  if (!transactional_) {
    throw std::logic_error("a resource was enlisted in an activity that runs without a transaction");
  }
  resources_.emplace_back(std::move(key), std::move(resource));
}

std::shared_ptr<void> Activity::FindItem(std::string_view key) const {
  for (const auto& [name, item] : items_) {
    if (name == key) return item;
  }
  return nullptr;
}

void Activity::SetItem(std::string key, std::shared_ptr<void> item) {
  for (auto& entry : items_) {
    if (entry.first == key) {
      entry.second = std::move(item);
      return;
    }
  }
  items_.emplace_back(std::move(key), std::move(item));
}

std::shared_ptr<Object> Activity::CreateInstance(std::string_view progid) { return CreateObject(progid); }

Outcome LastCallOutcome() { return last_outcome; }

std::string_view OutcomeText(Outcome outcome) {
  switch (outcome) {
    case Outcome::kCommitted:
      return "committed";
    case Outcome::kRolledBack:
      return "rolled back";
    case Outcome::kNone:
      break;
  }
  return "none";
}

void ResetLastCallOutcome() { last_outcome = Outcome::kNone; }

CallScope::CallScope(TransactionAttribute attribute, ErrorOutcome on_error)
    : previous_(current_activity), on_error_(on_error) {
  // In a dry run every call joins the dry run's transaction, so that all of it rolls back.
  if (previous_ && (Shares(*previous_, attribute) || DryRun::Current() != nullptr)) {
    activity_ = previous_;
    return;
  }
  activity_ = std::make_shared<Activity>(StartsTransactional(attribute));
  outermost_ = true;
  current_activity = activity_;
}

Activity& CallScope::activity() { return *activity_; }

namespace {

void RollBackFrom(std::vector<std::pair<std::string, std::shared_ptr<TransactionResource>>>& resources,
                  size_t first) {
  for (size_t i = first; i < resources.size(); ++i) resources[i].second->Rollback();
}

// Commits every resource in the order they enlisted; when one refuses, the rest roll back and
// the refusal is passed on.
void CommitAll(std::vector<std::pair<std::string, std::shared_ptr<TransactionResource>>>& resources) {
  for (size_t i = 0; i < resources.size(); ++i) {
    try {
      resources[i].second->Commit();
    } catch (...) {
      RollBackFrom(resources, i);
      throw;
    }
  }
}

}  // namespace

void CallScope::Finish() {
  if (finished_) return;
  finished_ = true;
  if (!outermost_) return;
  current_activity = previous_;
  auto& resources = activity_->resources_;
  Outcome outcome = resources.empty() ? Outcome::kNone : Outcome::kRolledBack;
  try {
    if (activity_->LastVote() == Vote::kAbort) {
      RollBackFrom(resources, 0);
    } else {
      CommitAll(resources);
      if (!resources.empty()) outcome = Outcome::kCommitted;
    }
  } catch (...) {
    resources.clear();
    if (!previous_) last_outcome = outcome;
    throw;
  }
  resources.clear();
  if (!previous_) last_outcome = outcome;
}

CallScope::~CallScope() {
  if (finished_ || !outermost_) return;
  finished_ = true;
  current_activity = previous_;
  auto& resources = activity_->resources_;
  Outcome outcome = resources.empty() ? Outcome::kNone : Outcome::kRolledBack;
  bool follow_votes = on_error_ == ErrorOutcome::kKeepVotesOnError && activity_->LastVote() != Vote::kAbort;
  if (follow_votes) {
    try {
      CommitAll(resources);
      if (!resources.empty()) outcome = Outcome::kCommitted;
    } catch (...) {
      // The error already escaping is the one the caller sees; the failed commit rolled back.
    }
  } else {
    RollBackFrom(resources, 0);
  }
  resources.clear();
  if (!previous_) last_outcome = outcome;
}

}  // namespace velmora::host
