/*
 * Reads a table's element sets on a separate thread and hands the outcome back through the event
 * loop of the loader's own thread. Start joins the previous worker; the new one opens the table,
 * sets the index and fills a shared list, which a queued call passes to loaded. The text of a
 * standard exception takes the same way to failed.
 */
#include "catalogue/qt/AllElementsLoader.h"

#include "catalogue/RecordElements.h"
#include "engine/WorkerPool.h"

namespace kestrane {

TAllElementsLoader::TAllElementsLoader(QObject* parent) : QObject(parent) {
    // Connected before any outside receiver can be, so running_ is already false when directly
    // connected slots run.
    connect(this, &TAllElementsLoader::loaded, this, [this] { running_ = false; });
    connect(this, &TAllElementsLoader::failed, this, [this] { running_ = false; });
}

TAllElementsLoader::~TAllElementsLoader() {
    if (worker_.joinable()) worker_.join();
}

void TAllElementsLoader::Start(const std::string& database, const std::string& tableName,
                               const std::string& indexName) {
    if (worker_.joinable()) worker_.join();
    running_ = true;
    // Its own connection: a table object belongs to one thread.
    worker_ = std::thread([this, database, tableName, indexName] {
        try {
            TCatalogueTable table;
            table.SetDatabase(database);
            table.SetTableName(tableName);
            table.Open(TOpenMode::Shared);
            table.SetIndexName(indexName);
            auto bodies = std::make_shared<TCatalogueBodies>();
            ReadAllElements(table, *bodies, RunOnSharedPool);
            QMetaObject::invokeMethod(
                this, [this, bodies] { emit loaded(bodies); }, Qt::QueuedConnection);
        } catch (const std::exception& e) {
            const QString message = QString::fromUtf8(e.what());
            QMetaObject::invokeMethod(
                this, [this, message] { emit failed(message); }, Qt::QueuedConnection);
        }
    });
}

}  // namespace kestrane
