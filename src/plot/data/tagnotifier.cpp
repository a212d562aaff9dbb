/*
 * Builds the notifier without a QObject parent, so its owner deletes it.
 */
#include "plot/data/tagnotifier.h"

namespace Zv::Plot {

TagNotifier::TagNotifier()
    : QObject(nullptr)
{ }

TagNotifier::~TagNotifier() = default;

} // namespace Zv::Plot

#include "moc_tagnotifier.cpp"
