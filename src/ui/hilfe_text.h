#pragma once
// The built-in help: a fixed plain text in the layout of the program's text
// documents (title line, rulers of 72 "=" and of 72 "-").
#include <string>

// The help index, 119 lines, without a line break after the last one.
std::string hilfe_index_text_erzeugen();
