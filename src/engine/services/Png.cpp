/*
 * Converts between Image pixels, four bytes each in RGBA order, and PNG data through libpng. The
 * file functions wrap Encode and Decode. A libpng error does not return: OnError stores the
 * message and jumps to the setjmp in the running Encode or Decode, which frees the libpng structs
 * and reports failure. For that reason each function makes its libpng calls after setjmp, apart
 * from creating the structs. Decode checks the declared size against the caller's limits before it
 * allocates any pixels.
 */
#include "engine/services/Png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace engine::png {

namespace {

// --- Allocation budget -------------------------------------------------------
// libpng's malloc goes through here; each block carries its size in front so
// frees give the budget back.
struct Budget {
  // Counts the bytes libpng asked for, without the headers. The Image's own pixels are allocated
  // elsewhere and are not included.
  size_t limit = 0;
  size_t used = 0;
  size_t peak = 0;
};

// A whole alignment unit, so the pointer handed to libpng stays as aligned as malloc's own.
constexpr size_t kHeader = alignof(std::max_align_t);

png_voidp BudgetMalloc(png_structp png, png_alloc_size_t size) {
  auto* budget = static_cast<Budget*>(png_get_mem_ptr(png));
  // The size is tested alone first, so a huge request cannot wrap the sum and slip under the
  // limit.
  if (budget && (size > budget->limit || budget->used + size > budget->limit)) return nullptr;
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof size);
  if (budget) {
    budget->used += size;
    budget->peak = std::max(budget->peak, budget->used);
  }
  return block + kHeader;
}

void BudgetFree(png_structp png, png_voidp ptr) {
  if (!ptr) return;
  auto* block = static_cast<unsigned char*>(ptr) - kHeader;
  size_t size = 0;
  std::memcpy(&size, block, sizeof size);
  // The clamp keeps the count from wrapping below zero.
  if (auto* budget = static_cast<Budget*>(png_get_mem_ptr(png))) budget->used -= std::min(size, budget->used);
  std::free(block);
}

// --- Errors ---------------------------------------------------------------------
struct ErrorState {
  // The message is a fixed array, so storing it allocates nothing and the jump leaves nothing to
  // free. Longer text is cut at 255 characters.
  std::jmp_buf jump;
  char message[256] = {};
};

// libpng requires that its error handler does not return, so code after a png_error call can rely
// on the tested condition.
[[noreturn]] void OnError(png_structp png, png_const_charp msg) {
  auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", msg ? msg : "libpng error");
  std::longjmp(state->jump, 1);
}
void OnWarning(png_structp, png_const_charp) {}  // warnings are not failures

struct Reader {
  std::span<const uint8_t> bytes;
  size_t offset = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  // Compares with what remains rather than adding length to offset, which could wrap. The offset
  // never passes the size, so the subtraction is sound.
  if (length > r->bytes.size() - r->offset) png_error(png, "file ends inside a chunk");
  std::memcpy(out, r->bytes.data() + r->offset, length);
  r->offset += length;
}

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void FlushNothing(png_structp) {}

void SetError(std::string* error, const char* text) {
  if (error) *error = text;
}

}  // namespace

bool Encode(const Image& image, std::vector<uint8_t>& out, std::string* error) {
  if (image.Empty()) {
    SetError(error, "empty image");
    return false;
  }
  ErrorState state;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  if (!png) {
    SetError(error, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // After a libpng error `out` may hold the part written so far, so use it only when Encode
  // returns true. An empty image returns earlier and leaves it untouched.
  out.clear();
  // Nothing with a destructor is created between here and the last libpng
  // call: a libpng error jumps straight back.
  if (setjmp(state.jump)) {
    png_destroy_write_struct(&png, &info);
    SetError(error, state.message);
    return false;
  }
  // Tested only after setjmp, so that this failure takes the same path and frees `png`.
  if (!info) png_error(png, "out of memory");
  png_set_write_fn(png, &out, WriteBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  const auto* base = reinterpret_cast<const unsigned char*>(image.Data());
  // Rows lie back to back with no padding: at width 3 the stride is 12 and row 2 starts at byte
  // 24.
  const size_t stride = static_cast<size_t>(image.Width()) * 4;
  for (int y = 0; y < image.Height(); ++y)
    png_write_row(png, const_cast<png_bytep>(base + stride * static_cast<size_t>(y)));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::optional<Image> Decode(std::span<const uint8_t> bytes, const DecodeLimits& limits, std::string* error,
                            DecodeReport* report) {
  if (bytes.size() > limits.maxFileBytes) {
    SetError(error, "file too large");
    return std::nullopt;
  }
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    SetError(error, "not a PNG file");
    return std::nullopt;
  }
  Budget budget;
  // The real size is unknown until the header is read, so allow for the largest permitted picture:
  // 2048x2048 gives 16 MiB plus the overhead.
  budget.limit = static_cast<size_t>(limits.maxWidth) * limits.maxHeight * 4 + limits.overheadBytes;
  ErrorState state;
  Reader reader{bytes, 0};
  Image image;  // declared before setjmp: the jump must not skip its destructor
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning, &budget,
                                             BudgetMalloc, BudgetFree);
  if (!png) {
    SetError(error, "out of memory");
    return std::nullopt;
  }
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;  // before setjmp, like the image
  if (setjmp(state.jump)) {
    png_destroy_read_struct(&png, &info, nullptr);
    // The report is filled on this path and on success; the earlier returns leave it as the caller
    // set it.
    if (report) report->peakLibraryBytes = budget.peak;
    SetError(error, state.message);
    return std::nullopt;
  }
  if (!info) png_error(png, "out of memory");
  png_set_read_fn(png, &reader, ReadBytes);
  // The size is checked below, against the caller's limits, with a message
  // that names both; libpng's own limit stays at the format's maximum.
  png_set_user_limits(png, 0x7fffffffu, 0x7fffffffu);
  png_set_chunk_cache_max(png, 64);
  png_set_chunk_malloc_max(png, limits.overheadBytes);
  // Text, time and other ancillary chunks are never used: skip them unread.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  // libpng handles these known chunks itself, inflating compressed text and
  // ICC profiles before anyone could drop them; listed here, they are skipped
  // as they stream past, uninflated.
  static constexpr png_byte kSkipped[] = "tEXt\0zTXt\0iTXt\0iCCP\0eXIf\0tIME\0sPLT\0hIST\0pCAL\0sCAL\0oFFs\0pHYs\0"
                                         "sBIT\0bKGD";
  // Each entry is a four-letter name and a NUL, five bytes, the last NUL being the literal's own:
  // 70 bytes make 14 entries. A new name needs its "\0" separator or the count and the names after
  // it go wrong.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, static_cast<int>(sizeof kSkipped / 5));
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width > limits.maxWidth || height > limits.maxHeight) {
    // png_error copies the text before jumping, so a local buffer will do.
    char message[96];
    std::snprintf(message, sizeof message, "%ux%u is larger than %ux%u", static_cast<unsigned>(width),
                  static_cast<unsigned>(height), static_cast<unsigned>(limits.maxWidth),
                  static_cast<unsigned>(limits.maxHeight));
    png_error(png, message);
  }
  // Multiplied in 64 bits: in 32 bits, 65536x65536 would wrap to 0 and pass. The message is the
  // exact constant that PictureBudget compares with.
  if (static_cast<uint64_t>(width) * height * 4 > limits.maxDecodedBytes) png_error(png, kOverBudget);
  // Now that the image's size is known the budget shrinks to fit it.
  budget.limit = static_cast<size_t>(width) * height * 4 + limits.overheadBytes;

  const int colorType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  // The conversions from here on bring each colour type to 8-bit RGBA. A 4-bit grey picture
  // without transparency is widened to 8 bits, turned into RGB and given an alpha of 255. Where a
  // tRNS chunk supplies the alpha, the filler is left out, as it would add a second one.
  if (depth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  // Must be requested before the update below, so that the passes of an interlaced picture are
  // combined into full rows.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The row pointers below leave exactly width * 4 bytes each; a longer row would be written past
  // its place, and past the image on the last row.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unsupported pixel layout");

  image = Image(static_cast<int>(width), static_cast<int>(height));
  rows.resize(height);
  auto* base = reinterpret_cast<unsigned char*>(image.Data());
  // libpng writes straight into the image's pixels, so there is no second copy.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = base + static_cast<size_t>(y) * width * 4;
  png_read_image(png, rows.data());
  // Reads on to the end chunk, so a file cut off after its pixels is still refused.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  if (report) report->peakLibraryBytes = budget.peak;
  return image;
}

bool WriteFile(const Image& image, const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes;
  // Encoding finishes before the file is opened and truncated, so a failed encode leaves an
  // existing file as it was.
  if (!Encode(image, bytes, error)) return false;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    SetError(error, "cannot open the file for writing");
    return false;
  }
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The last bytes may only leave the buffer at close: a full disk shows there.
  f.close();
  if (f.fail()) {
    SetError(error, "cannot write the file");
    return false;
  }
  return true;
}

std::optional<Image> ReadFile(const std::string& path, const DecodeLimits& limits, std::string* error) {
  // Opened at the end so that tellg gives the size, which is checked before any memory is taken
  // for the contents.
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  if (!f) {
    SetError(error, "cannot open the file");
    return std::nullopt;
  }
  const std::streamoff size = f.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > limits.maxFileBytes) {
    SetError(error, "file too large");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  f.seekg(0);
  // Fewer bytes than the size measured above count as a failure. An empty file gets through here
  // and is refused by Decode as not a PNG.
  if (!f.read(reinterpret_cast<char*>(bytes.data()), size)) {
    SetError(error, "cannot read the file");
    return std::nullopt;
  }
  return Decode(bytes, limits, error);
}

}  // namespace engine::png
