#pragma once
// The persistence tests' world: a fresh engine whose settings store starts with the given texts
// and notes every write and every commit, so a test can tell what was written, in which order,
// which writes were committed together, and what was not; reads of chosen keys can be made to
// fail.

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/Settings.h"
#include "engine/storage/SettingsStore.h"

namespace persistencetest {

using Texts = std::map<std::string, std::string>;
using Writes = std::vector<std::pair<std::string, std::string>>;

class NotingStore final : public engine::SettingsStore {
public:
    explicit NotingStore(Texts texts) : _texts(std::move(texts)) {}

    engine::SettingsRead Read(const std::string& key) const override {
        if (failingReads.contains(key)) return engine::SettingsRead::Failed("database is locked");
        auto it = _texts.find(key);
        return it == _texts.end() ? engine::SettingsRead::Absent() : engine::SettingsRead::Found(it->second);
    }
    void SetString(const std::string& key, const std::string& value) override {
        _texts[key] = value;
        writes.emplace_back(key, value);
        commits.push_back({{key, value}});
    }
    void SetStrings(std::span<const engine::SettingsWrite> batch) override {
        Writes committed;
        for (const engine::SettingsWrite& write : batch) {
            _texts[write.key] = write.value;
            writes.emplace_back(write.key, write.value);
            committed.emplace_back(write.key, write.value);
        }
        commits.push_back(std::move(committed));
    }
    bool HasKey(const std::string& key) const override { return !failingReads.contains(key) && _texts.contains(key); }
    void DeleteKey(const std::string& key) override { _texts.erase(key); }

    const Texts& All() const { return _texts; }
    Writes writes;
    std::vector<Writes> commits;  // the writes of each commit, in order
    // Keys whose reads fail as a busy database's do.
    std::set<std::string> failingReads;

private:
    Texts _texts;
};

class SaveWorld {
public:
    explicit SaveWorld(Texts stored = {}) : _engine(engine::EngineOptions{.seed = 0, .echoLog = false}) {
        auto store = std::make_unique<NotingStore>(std::move(stored));
        _store = store.get();
        engine::Settings::Install(_engine, std::move(store));
    }

    NotingStore& Store() { return *_store; }
    std::vector<std::string> Warnings() { return Lines(engine::LogLevel::Warning); }
    std::vector<std::string> Errors() { return Lines(engine::LogLevel::Error); }

private:
    std::vector<std::string> Lines(engine::LogLevel level) {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : _engine.Log().Captured())
            if (line.level == level) lines.push_back(line.text);
        return lines;
    }

    engine::Engine _engine;
    NotingStore* _store = nullptr;
};

}  // namespace persistencetest
