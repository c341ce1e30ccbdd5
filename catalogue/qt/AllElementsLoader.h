#pragma once
// Reads every record of a table in the order of an index into an all-bodies
// list, off the window's thread (the parts of a large table at once on the
// worker pool), for "Show all objects" on a large table: the window stays
// responsive and hears Loaded (or Failed) through a queued signal.

#include <QObject>
#include <memory>
#include <string>
#include <thread>

#include "model/CatalogueBodies.h"

namespace kestrane {

class TAllElementsLoader : public QObject {
    Q_OBJECT
public:
    explicit TAllElementsLoader(QObject* parent = nullptr);
    // Waits for a load still running.
    ~TAllElementsLoader() override;

    // Starts reading; a load still running is waited for first.
    void Start(const std::string& database, const std::string& tableName, const std::string& indexName);
    bool Running() const { return running_; }

signals:
    // The bodies, for TOtherObjects::ShowAllObjects.
    void loaded(std::shared_ptr<TCatalogueBodies> bodies);
    void failed(QString message);

private:
    std::thread worker_;
    bool running_ = false;
};

}  // namespace kestrane
