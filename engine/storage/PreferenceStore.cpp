/*
 * Defines the virtual destructor through which stores are deleted as PreferenceStore.
 */
#include "engine/storage/PreferenceStore.h"

namespace engine {

PreferenceStore::~PreferenceStore() = default;

}  // namespace engine
