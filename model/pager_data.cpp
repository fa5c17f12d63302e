/*
 * Defines Shared, the single object holding the pager identity, configuration and image.
 */
#include "model/pager_config.h"

PagerData Shared;
