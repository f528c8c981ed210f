import java.io.*;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.*;
import morfologik.fsa.FSA;
import morfologik.stemming.*;

// Dumps a morphological dictionary (.dict with its .info beside it) as text:
//   java -cp morfologik-fsa.jar:morfologik-stemming.jar:hppc.jar:. DumpDict polish.dict out.tsv
// Walks every "form;encoded lemma;tags" sequence of the automaton, in byte
// order, and writes one "form<TAB>lemma<TAB>tags" line per sequence.
// The dictionary's own command-line tool needs a jcommander that Debian lacks.
public class DumpDict {
    public static void main(String[] args) throws Exception {
        Dictionary dict = Dictionary.read(Paths.get(args[0]));
        FSA fsa = dict.fsa;
        DictionaryMetadata md = dict.metadata;
        ISequenceEncoder enc = md.getSequenceEncoderType().get();
        byte sep = md.getSeparator();
        PrintStream out = new PrintStream(new BufferedOutputStream(new FileOutputStream(args[1]), 1 << 20), false, "UTF-8");
        for (ByteBuffer bb : fsa) {
            byte[] b = new byte[bb.remaining()];
            bb.get(b);
            int s1 = -1, s2 = -1;
            for (int i = 0; i < b.length; i++) {
                if (b[i] == sep) { if (s1 < 0) s1 = i; else { s2 = i; break; } }
            }
            if (s1 < 0 || s2 < 0) continue;
            // Fresh arrays: the decoder reads backing arrays directly and ignores offsets.
            ByteBuffer form = ByteBuffer.wrap(java.util.Arrays.copyOfRange(b, 0, s1));
            ByteBuffer encoded = ByteBuffer.wrap(java.util.Arrays.copyOfRange(b, s1 + 1, s2));
            ByteBuffer lemma = enc.decode(ByteBuffer.allocate(64), form, encoded);
            String f = new String(b, 0, s1, StandardCharsets.UTF_8);
            String l = new String(lemma.array(), lemma.position(), lemma.remaining(), StandardCharsets.UTF_8);
            String t = new String(b, s2 + 1, b.length - s2 - 1, StandardCharsets.UTF_8);
            out.print(f); out.print('\t'); out.print(l); out.print('\t'); out.print(t); out.print('\n');
        }
        out.close();
    }
}
