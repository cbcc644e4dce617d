#pragma once
// Checks, over every member of an office object's class as its member table
// declares them, that writing any kept property leaves the document unsaved
// and that reading any property leaves it saved.
//
//   UnsavedChanges doc{save, saved};
//   doc.everyWriteMarks<excel::Range>("Range", [&] { return range("A1"); });
//
// Each kept property is written with the value it reads (or by the row's own
// write where reading back gives nothing that can be written: a mixed value,
// a write-only password, a property that takes an index), after the document
// was saved; the row fails when the write
// raises or leaves Saved true. The object is reached afresh for each member,
// since a write may replace what an earlier one reached. Members the row
// lists as refused must raise in the row's state and leave the document
// saved (a refused write changes nothing).
#include "platform/automation/Automation.h"
#include "runtime/Error.h"
#include "runtime/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

struct UnsavedChanges {
    std::function<void()> save;   // saves the document (Saved reads True after it)
    std::function<bool()> saved;  // reads the document's Saved

    // Writes made instead of writing back the value read, by member name
    // (any case); each is given the object.
    using Writes = QHash<QString, std::function<void(const vb::Variant&)>>;

    template <class T>
    void everyWriteMarks(const char* label, const std::function<vb::Variant()>& reach, const Writes& writes = {},
                         const QStringList& refused = {}) const {
        {
            const vb::Variant object = reach();
            ASSERT_NE(automation::as<T>(object), nullptr) << label << " reaches no object of its class";
        }
        Writes lowered;
        for (auto it = writes.cbegin(); it != writes.cend(); ++it) lowered.insert(it.key().toLower(), it.value());
        const auto kept = T::members().keptProperties();
        EXPECT_FALSE(kept.empty()) << label << " has no writable member";
        for (const QString& name : kept) {
            save();
            ASSERT_TRUE(saved()) << label << "." << name.toStdString() << ": not saved after Save";
            const vb::Variant object = reach();
            if (refused.contains(name, Qt::CaseInsensitive)) {
                EXPECT_NE(vb::errorNumberOf([&] { object.put(name, object.get(name)); }), 0)
                    << label << "." << name.toStdString() << " was to be refused";
                EXPECT_TRUE(saved()) << label << "." << name.toStdString() << " was refused and the document reads unsaved";
                continue;
            }
            try {
                if (lowered.contains(name.toLower())) lowered.value(name.toLower())(object);
                else object.put(name, object.get(name));
            } catch (const vb::Error& e) {
                ADD_FAILURE() << label << "." << name.toStdString() << " could not be written back: " << e.what();
                continue;
            }
            EXPECT_FALSE(saved()) << label << "." << name.toStdString() << " was written and the document reads saved";
        }
        // Reading every property (those that need arguments raise) changes
        // nothing the document keeps.
        save();
        const vb::Variant object = reach();
        for (const QString& name : T::members().properties()) {
            try {
                object.get(name);
            } catch (const vb::Error&) {
            }
            EXPECT_TRUE(saved()) << label << "." << name.toStdString() << " was read and the document reads unsaved";
            if (!saved()) save();
        }
    }
};

}  // namespace testing_support
