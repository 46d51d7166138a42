#include "vehicle/simple_ai.h"

#include "core/game_object.h"
#include "core/log.h"
#include "core/nav_agent.h"

namespace ps {

const MethodTable* SimpleAI::Methods() const {
  static const MethodTable table{{"MoveNow", Bind<&SimpleAI::MoveNow>()}};
  return &table;
}

void SimpleAI::Start() { agent = GetComponent<NavAgent>(); }

void SimpleAI::MoveNow() {
  log::Debug("Moving Now");
  // A message may come before Start on the same frame the walker appears.
  if (!agent) agent = GetComponent<NavAgent>();
  if (agent && destination) agent->SetDestination(destination->transform().position());
}

}  // namespace ps
