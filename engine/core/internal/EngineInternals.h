#pragma once
// Headers under engine/core/internal/ are private to engine/core (their sources sit beside the
// public ones); nothing outside the module includes them.
//
// EngineInternals: the parts an Engine is made of behind its public face, in the order they
// depend on each other (each refers only to those declared above it).

#include "engine/core/internal/CreationOrder.h"
#include "engine/core/internal/DestroyQueue.h"
#include "engine/core/internal/LifecycleDispatcher.h"
#include "engine/core/internal/SceneList.h"
#include "engine/core/internal/ServiceRegistry.h"
#include "engine/core/internal/SubtreeWalk.h"
#include "engine/core/internal/TreeCopier.h"

namespace engine {

struct EngineInternals {
    explicit EngineInternals(Scheduler& scheduler)
        : scenes(walk), lifecycle(walk, scheduler), destroys(lifecycle, walk, scenes), copier(walk, order) {}

    ServiceRegistry services;
    SubtreeWalk walk;
    CreationOrder order;
    SceneList scenes;
    LifecycleDispatcher lifecycle;
    DestroyQueue destroys;
    TreeCopier copier;
};

}  // namespace engine
