/*
 * Starts and stops the library and disposes of a recipe from plain C, comparing each status. Order
 * matters: a second start without a stop must give 7. The process exits with the number of
 * mismatches.
 */
#include <stdio.h>

#include "tessaro/Tessaro.h"

static int failures = 0;

static void expect(const char* call, int status, int expected) {
  if (status == expected) return;
  fprintf(stderr, "%s returned %d instead of %d\n", call, status, expected);
  ++failures;
}

#define EXPECT(call, expected) expect(#call, call, expected)

int main(void) {
  const char* emptyConfig = "/dev/null";
  _jov_recipe_t recipe = {0};

  EXPECT(JovFinalizeTessaro(), 0);
  EXPECT(JovInitializeTessaro(NULL), 1);
  EXPECT(JovInitializeTessaro("no such file"), 6);
  EXPECT(JovInitializeTessaro(emptyConfig), 0);
  EXPECT(JovInitializeTessaro(emptyConfig), 7);
  EXPECT(JovFinalizeTessaro(), 0);
  EXPECT(JovInitializeTessaro(emptyConfig), 0);

  EXPECT(JovDisposeRecipe(&recipe), 0);
  /* Disposing of an already disposed recipe succeeds as well. */
  EXPECT(JovDisposeRecipe(&recipe), 0);
  EXPECT(JovDisposeRecipe(NULL), 1);
  EXPECT(JovFinalizeTessaro(), 0);
  return failures;
}
