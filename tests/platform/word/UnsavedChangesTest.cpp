// Every change to what a document keeps leaves it unsaved (Saved reads
// False); reading changes nothing.
#include "WordFixture.h"
#include "support/UnsavedChanges.h"

using namespace word_test;

namespace {

const char* const kText = "p | Título\n"
                          "p | Primer párrafo del documento.\n"
                          "custom Cliente Ana\n";

class UnsavedChangesTest : public WordTest {
protected:
    UnsavedChangesTest() { app = openDoc(QStringLiteral("C:\\Trabajo\\Cambios.docx"), QString::fromUtf8(kText)); }
    Variant doc() { return app.get(QStringLiteral("ActiveDocument")); }
    testing_support::UnsavedChanges document() {
        return {[this] { doc().call(QStringLiteral("Save")); }, [this] { return vb::toBool(doc().get(QStringLiteral("Saved"))); }};
    }
    Variant app;
};

// Every class, every property it lets write: the table of members is the
// class's own, so a member added later is checked without a new line here.
TEST_F(UnsavedChangesTest, EveryWritablePropertyOfEveryClassMarksTheDocument) {
    const auto d = document();
    const auto password = [](const QString& name) {
        return [name](const Variant& o) { o.put(name, QStringLiteral("clave")); };
    };
    const auto property = [](const QString& name, const QString& item) {
        return [name, item](const Variant& o) { vb::invoke(o, name, vb::CallKind::Put, vb::Args(std::vector<Variant>{Variant(item), Variant(QStringLiteral("Otro"))})); };
    };
    d.everyWriteMarks<word::Document>("Document", [&] { return doc(); },
                                      {{QStringLiteral("Password"), password(QStringLiteral("Password"))},
                                       {QStringLiteral("WritePassword"), password(QStringLiteral("WritePassword"))},
                                       {QStringLiteral("BuiltInDocumentProperties"), property(QStringLiteral("BuiltInDocumentProperties"), QStringLiteral("Title"))},
                                       {QStringLiteral("CustomDocumentProperties"), property(QStringLiteral("CustomDocumentProperties"), QStringLiteral("Cliente"))}});
}

}  // namespace
