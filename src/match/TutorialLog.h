#pragma once

#include <string>

// A line about the match having no difficulty or no opponent of its own.
// In the tutorial that is how the match is meant to be (it is played against
// the random opponent with no difficulty chosen), so the line is information
// there; in any other mode it is the error it would be.
void LogUnlessTutorial(const std::string& strText);
