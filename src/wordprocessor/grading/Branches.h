#pragma once
// The inspection branches of the three word-processor graders, gathered once
// from the files of the item groups (one file per group, usually one theme of
// the catalogue: FilesViewsItems.h ...). A group may hold ids of more than
// one grader; each grader takes the ids of its range. Adding a group is one
// line in the list of Branches.cpp.

#include "wordprocessor/grading/WordGrading.h"

#include <initializer_list>

namespace wordprocessor {

// The tables, built on first use and then only looked up.
const WordBranches& firstGraderBranches();   // ids 1 to 50
const WordBranches& secondGraderBranches();  // ids 51 to 100
const WordBranches& thirdGraderBranches();   // ids 101 to 150
// Every branch of the three graders.
const WordBranches& allBranches();

// Joins the branches of several groups (engine::gatherBranches): an id given
// twice, outside 1 to 150 or without a function is a fault of the program
// and raises std::logic_error.
WordBranches gatherBranches(std::initializer_list<WordBranches> groups);

}  // namespace wordprocessor
