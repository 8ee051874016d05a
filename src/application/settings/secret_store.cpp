/*
 * Defines the destructor through which stores are deleted as TSecretStore.
 */
#include "application/settings/secret_store.h"

TSecretStore::~TSecretStore() = default;
