#include "catalogue/qt/AllElementsLoader.h"

#include "catalogue/RecordElements.h"

namespace kestrane {

TAllElementsLoader::TAllElementsLoader(QObject* parent) : QObject(parent) {
    connect(this, &TAllElementsLoader::Loaded, this, [this] { Running_ = false; });
    connect(this, &TAllElementsLoader::Failed, this, [this] { Running_ = false; });
}

TAllElementsLoader::~TAllElementsLoader() {
    if (Worker_.joinable()) Worker_.join();
}

void TAllElementsLoader::Start(const std::string& database, const std::string& tableName,
                               const std::string& indexName) {
    if (Worker_.joinable()) Worker_.join();
    Running_ = true;
    // Its own connection: a table object belongs to one thread.
    Worker_ = std::thread([this, database, tableName, indexName] {
        try {
            TCatalogueTable table;
            table.SetDatabase(database);
            table.SetTableName(tableName);
            table.Open(TOpenMode::Shared);
            table.SetIndexName(indexName);
            auto elements = std::make_shared<const std::vector<TOrbitalElements>>(ReadAllElements(table));
            QMetaObject::invokeMethod(
                this, [this, elements] { emit Loaded(elements); }, Qt::QueuedConnection);
        } catch (const std::exception& e) {
            const QString message = QString::fromUtf8(e.what());
            QMetaObject::invokeMethod(
                this, [this, message] { emit Failed(message); }, Qt::QueuedConnection);
        }
    });
}

}  // namespace kestrane
