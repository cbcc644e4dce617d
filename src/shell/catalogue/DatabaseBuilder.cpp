/*
 * Builds a SQLite database, with SQLCipher encryption, from a parsed catalogue. schemaStatements
 * derives the four CREATE TABLE statements from the format and flag. writeDatabase runs those
 * statements and then the row inserts inside one transaction on a newly created file. Both halves
 * rely on the same column order, because every INSERT supplies its values by position without
 * naming columns. The first failing statement stops all later work, and the partly written file is
 * deleted.
 */
#include "shell/catalogue/DatabaseBuilder.h"

#include "platform/ado/FileFormat.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <optional>
#include <variant>
#include <vector>

namespace shell::catalogue {

namespace {

// Text columns compare, group and sort without regard to letter case, as the
// program's queries expect of their database.
QString text(int size) { return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(size); }
const QString kMemo = QStringLiteral("LONGTEXT COLLATE NOCASE");
const QString kLong = QStringLiteral("INTEGER");
const QString kDate = QStringLiteral("DATETIME");

struct ColumnDef {
    QString name;
    QString type;
};

// Names are double-quoted and kept exactly as written, so {"Id", "INTEGER"} becomes "Id" INTEGER.
QString createTable(const QString& table, const std::vector<ColumnDef>& columns) {
    QStringList defs;
    for (const ColumnDef& c : columns) defs << QLatin1Char('"') + c.name + QStringLiteral("\" ") + c.type;
    return QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, defs.join(QStringLiteral(", ")));
}

// Jet3 spells the Preg column names in capitals, so Archivo becomes ARCHIVO. The other formats
// keep the names as listed.
QString pregName(const QString& name, DatabaseFormat format) {
    return format == DatabaseFormat::Jet3 ? name.toUpper() : name;
}

using Value = std::variant<std::monostate, qint64, QString>;

// An empty optional becomes monostate, which insert binds as SQL NULL.
Value opt(const std::optional<int>& v) { return v ? Value(qint64(*v)) : Value(); }
Value opt(const std::optional<QString>& v) { return v ? Value(*v) : Value(); }

}  // namespace

QStringList schemaStatements(DatabaseFormat format, bool wordProcessor) {
    const bool jet3 = format == DatabaseFormat::Jet3;
    // In Jet3 every text column is 255 characters wide whatever size is asked for, so t(50) gives
    // VARCHAR(255).
    auto t = [&](int size) { return text(jet3 ? 255 : size); };

    std::vector<ColumnDef> tdf{{"Categoria", t(100)}, {"Apariciones", kLong}, {"Total", kLong}};
    // The TDF inserts in writeDatabase choose three or four values by this same flag, so the two
    // must stay in step.
    if (wordProcessor) tdf.push_back({"TOTALREAL", kLong});

    // The order matters: the Preg insert fills these fourteen columns by position and writes 0
    // into Aciertos, Ini and Cont.
    std::vector<ColumnDef> preg{{"Id", kLong},        {"No", kLong},        {"Archivo", t(255)}, {"Excluye", t(50)},
                                {"Incisos", kLong},   {"Aciertos", kLong},  {"Ini", kLong},      {"Categoria", t(50)},
                                {"Cont", kLong},      {"QUEST", kMemo},     {"Diag", kLong},     {"Academic", kLong},
                                {"Business", kLong},  {"Recurso", kLong}};
    for (ColumnDef& c : preg) c.name = pregName(c.name, format);

    const std::vector<ColumnDef> res{{"IdExamen", t(50)},
                                     {"Fecha", kDate},
                                     {"IdPregunta", kLong},
                                     {"Inciso", kLong},
                                     {"App_Ide", jet3 ? kLong : t(100)},
                                     {"Resultado", jet3 ? text(255) : kMemo},
                                     {"Categoria", t(50)},
                                     {"SubCategoria", t(50)},
                                     {"Status", t(50)}};
    const std::vector<ColumnDef> det{
        {"IdPregunta", kLong}, {"Inciso", kLong}, {"Categoria", t(50)}, {"Tema", t(50)}, {"SubTema", t(50)}};

    return {createTable(QStringLiteral("TDF"), tdf), createTable(QStringLiteral("Preg"), preg),
            createTable(QStringLiteral("Res"), res), createTable(QStringLiteral("Det"), det)};
}

QString writeDatabase(const Catalogue& catalogue, DatabaseFormat format, bool wordProcessor, const QString& path,
                      const QByteArray& password) {
    // Removing the old file first makes sure the result holds only this catalogue's rows.
    if (QFile::exists(path) && !QFile::remove(path)) return QStringLiteral("cannot replace ") + path;

    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // The handle is closed even when opening fails, since sqlite may still have allocated one.
        sqlite3_close(db);
        return QStringLiteral("cannot create ") + path;
    }
    QString error;
    // Both helpers do nothing once an error is recorded. After the first failure the rest of the
    // build, COMMIT included, is skipped, and only that first message is returned, with up to 80
    // characters of the statement that failed.
    auto exec = [&](const QString& sql) {
        if (!error.isEmpty()) return;
        char* message = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
            error = QString::fromUtf8(message ? message : "error") + QStringLiteral(" in: ") + sql.left(80);
        sqlite3_free(message);
    };
    auto insert = [&](const QString& sql, const std::vector<Value>& values) {
        if (!error.isEmpty()) return;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            return;
        }
        // Placeholders are 1-based. Text is bound with SQLITE_TRANSIENT because its UTF-8 buffer
        // is a temporary that ends with the statement, so sqlite must copy it.
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            if (const auto* n = std::get_if<qint64>(&values[i])) sqlite3_bind_int64(st, index, *n);
            else if (const auto* s = std::get_if<QString>(&values[i]))
                sqlite3_bind_text(st, index, s->toUtf8().constData(), -1, SQLITE_TRANSIENT);
            else sqlite3_bind_null(st, index);
        }
        if (sqlite3_step(st) != SQLITE_DONE) error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
    };

    if (!password.isEmpty()) sqlite3_key(db, password.constData(), password.size());
    const int version = format == DatabaseFormat::Ace ? ado::kFormatAce
                        : format == DatabaseFormat::Jet4 ? ado::kFormatJet4
                                                         : ado::kFormatJet3;
    // user_version records which of the three formats the file holds, using the ado layer's format
    // constants.
    exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    // The database layer commits every change through a write-ahead log; a
    // file made for it is not changed by being opened.
    exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    // Schema and rows share one transaction, so a failure before COMMIT leaves nothing committed.
    exec(QStringLiteral("BEGIN"));
    for (const QString& statement : schemaStatements(format, wordProcessor)) exec(statement);

    for (const Category& c : catalogue.categories) {
        if (wordProcessor)
            insert(QStringLiteral("INSERT INTO TDF VALUES (?,?,?,?)"),
                   {c.categoria, qint64(c.apariciones), qint64(c.total), opt(c.totalReal)});
        else
            insert(QStringLiteral("INSERT INTO TDF VALUES (?,?,?)"), {c.categoria, qint64(c.apariciones), qint64(c.total)});
    }
    for (const Item& i : catalogue.items) {
        insert(QStringLiteral("INSERT INTO Preg VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {qint64(i.id), qint64(i.no), i.archivo, opt(i.excluye), qint64(i.incisos), qint64(0), qint64(0),
                i.categoria, qint64(0), i.quest, qint64(i.diag), qint64(i.academic), qint64(i.business),
                opt(i.recurso)});
    }
    for (const Detail& d : catalogue.details) {
        insert(QStringLiteral("INSERT INTO Det VALUES (?,?,?,?,?)"),
               {qint64(d.idPregunta), qint64(d.inciso), d.categoria, d.tema, d.subTema});
    }
    exec(QStringLiteral("COMMIT"));
    sqlite3_close(db);
    // A failed build leaves no file behind, and success returns the empty string.
    if (!error.isEmpty()) QFile::remove(path);
    return error;
}

}  // namespace shell::catalogue
