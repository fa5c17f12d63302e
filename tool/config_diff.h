// The settings that differ between two configurations, as diff and a dry run print them.
#pragma once
#include "tool/config_text.h"

// Prints "Screen.Field: before -> after" for each setting that differs ("(none)" for one that
// only the other shows) on standard output; returns how many differ.
int PrintDifferences(const ConfigText& before, const ConfigText& after, bool passwords);
