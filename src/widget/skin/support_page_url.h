#pragma once

#include <QtCore/QString>

// The address of the maker's support page, for the messages that send the user there.
QString supportPageUrl();
