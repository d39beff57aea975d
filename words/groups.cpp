// The buffer every composer writes into.
#include "words/groups.h"

group_buffer group_text;
