# The project's commands. `make run` plays; `make test` is what CI runs.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
# CI sets CI=true: warnings are errors there.
WERROR := $(if $(filter true,$(CI)),ON,OFF)
STAMP := build/.deps-installed

.PHONY: deps build run test bench asan fuzz screenshot clean configure install

deps: $(STAMP)

$(STAMP): scripts/install-deps.sh
	bash scripts/install-deps.sh
	@mkdir -p build && touch $(STAMP)

configure: deps
	cmake --preset $(PRESET) -DVORPLE_WERROR=$(WERROR) >/dev/null

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/vorple $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	@set -e; for b in $(BUILD_DIR)/bench/bench_*; do \
	  echo "== $$b"; $$b --benchmark_min_time=0.2 $(BENCH_ARGS); \
	done; \
	echo "== start-up memory"; bash bench/app/startup_rss.sh $(BUILD_DIR)/vorple

# A mid-match frame (the bot playing) rendered without a display.
screenshot: build
	SDL_VIDEODRIVER=dummy ./$(BUILD_DIR)/vorple --bot --screenshot build/screenshot.png

asan:
	$(MAKE) test PRESET=asan

# Installs under PREFIX (default /usr/local); DESTDIR stages it elsewhere.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Each fuzz target runs FUZZ_SECONDS on a working copy of its seed corpus
# (new inputs land in build/fuzz/corpus, the checked-in seeds stay as they
# are); a finding stops the run and is left in build/fuzz/findings.
FUZZ_SECONDS ?= 60
FUZZ_DIR := build/fuzz
fuzz: deps
	cmake --preset fuzz -DVORPLE_WERROR=$(WERROR) >/dev/null
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	@set -e; mkdir -p $(FUZZ_DIR)/findings; \
	for f in $(FUZZ_DIR)/fuzz/fuzz_*; do \
	  name=$${f##*/fuzz_}; \
	  mkdir -p $(FUZZ_DIR)/corpus/$$name; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_DIR)/findings/$$name- \
	    $(FUZZ_DIR)/corpus/$$name tests/fuzz/corpus/$$name $(FUZZ_ARGS); \
	done

clean:
	rm -rf build
