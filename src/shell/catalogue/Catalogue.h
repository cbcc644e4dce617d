#pragma once
// The exam catalogue as readable text (resources/catalogue/*.txt): categories
// with their quotas, items with their instruction texts, and the category and
// topic of every sub-item. The build turns it into the database files.

#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace shell::catalogue {

struct Category {
    QString categoria;
    int apariciones = 0;
    int total = 0;
    std::optional<int> totalReal;
};

struct Item {
    int id = 0;
    int no = 0;
    QString archivo;
    std::optional<QString> excluye;
    int incisos = 0;
    QString categoria;
    QString quest;  // lines joined with "\r\n"
    int diag = 0;
    int academic = 0;
    int business = 0;
    std::optional<int> recurso;
};

struct Detail {
    int idPregunta = 0;
    int inciso = 0;
    QString categoria;
    QString tema;
    QString subTema;
};

struct Catalogue {
    std::vector<Category> categories;
    std::vector<Item> items;
    std::vector<Detail> details;

    const Item* item(int id) const;
};

struct ParseError : std::runtime_error {
    ParseError(int line, const QString& message);
    int line;
};

// Parses the text of a catalogue file; throws ParseError naming the line.
Catalogue parse(const QString& text);
// Reads and parses a catalogue file (UTF-8); throws ParseError (line 0 when
// the file cannot be read).
Catalogue load(const QString& path);

}  // namespace shell::catalogue
