#pragma once

namespace Zv::Plot {

// Passed unchanged down the tree when it is read from a file.
struct ProjectNodeLoadOptions
{
    // A node whose element is missing from the file keeps its current value.
    bool keepMissing = false;
    // A dynamic group whose element is in the file is emptied before its elements are read.
    bool replaceDynamicGroups = false;
};

// The record of the same shape passed down the tree when it is written to a file.
struct ProjectNodeSaveOptions
{
    bool keepMissing = false;
    bool replaceDynamicGroups = false;
};

} // namespace Zv::Plot
