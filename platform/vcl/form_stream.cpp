#include "form_stream.h"

// Placeholder until the stream reader and writer land.
