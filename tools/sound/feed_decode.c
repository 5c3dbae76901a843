/* Decodes one MP3 stream the way the game does: the whole clip handed to libmpg123 from memory
   in feed mode, gapless, mono 16-bit at 11025 Hz. Prints "<rate> <samples>" and writes the
   samples to a file when one is named. Used by check.py. */
#include <mpg123.h>
#include <stdio.h>

static unsigned char in[1 << 20];

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s clip.mp3 [out.s16]\n", argv[0]);
        return 2;
    }
    FILE* f = fopen(argv[1], "rb");
    if (!f) return 2;
    size_t inLen = fread(in, 1, sizeof in, f);
    int tooBig = !feof(f);
    fclose(f);
    if (tooBig) {
        fprintf(stderr, "clip larger than %zu bytes\n", sizeof in);
        return 2;
    }

    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(NULL, &err);
    if (!mh) return 1;
    mpg123_param(mh, MPG123_FLAGS, MPG123_QUIET | MPG123_MONO_MIX | MPG123_GAPLESS, 0.0);
    mpg123_format_none(mh);
    mpg123_format(mh, 11025, MPG123_MONO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(mh) != MPG123_OK) return 1;

    FILE* out = argc > 2 ? fopen(argv[2], "wb") : NULL;
    unsigned char buf[16384];
    long rate = 0;
    long samples = 0;
    const unsigned char* feed = in;
    size_t feedLen = inLen;
    for (;;) {
        size_t done = 0;
        int rc = mpg123_decode(mh, feed, feedLen, buf, sizeof buf, &done);
        feed = NULL; /* everything went in with the first call; later calls only drain */
        feedLen = 0;
        if (rc == MPG123_NEW_FORMAT) {
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(mh, &rate, &channels, &encoding);
        }
        samples += (long)(done / 2);
        if (out && done) fwrite(buf, 1, done, out);
        if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) break;
        if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
            fprintf(stderr, "decode error: %s\n", mpg123_strerror(mh));
            return 1;
        }
    }
    if (out) fclose(out);
    mpg123_delete(mh);
    printf("%ld %ld\n", rate, samples);
    return 0;
}
